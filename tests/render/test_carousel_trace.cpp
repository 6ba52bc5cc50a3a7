// The recorder's trace on long random key scripts: the carousel's
// invariants after every pass, every field equal to the scene's own state
// when the same script is replayed in this process, and keys sent during a
// scroll leaving no trace at all.
#include <random>
#include <string>
#include <vector>

#include "carousel_check.h"
#include "headless.h"
#include "process.h"
#include "record.h"
#include "record_options.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

struct ScriptKey {
    int pass;
    std::string name;
};

std::vector<ScriptKey> RandomScript(unsigned seed, int passes)
{
    static const char *const names[] = {
        "Left", "Right", "Up", "Down", "1", "2", "3", "4", "5", "6",
        "0", "7", "9", "KP1", "KP4", "0x2A", "0x41", "0x0D",
    };
    std::mt19937 rng(seed);
    std::vector<ScriptKey> keys;
    for (int pass = 2; pass <= passes; pass++) {
        // Bursts of keys now and then, most of them landing in scrolls.
        if (rng() % 9 == 0) {
            int burst = 1 + (int)(rng() % 3);
            for (int i = 0; i < burst; i++)
                keys.push_back({pass, names[rng() % (sizeof names / sizeof *names)]});
        }
    }
    return keys;
}

std::vector<std::string> KeyArgs(const std::vector<ScriptKey> &keys, int passes)
{
    std::vector<std::string> args = {"--passes", std::to_string(passes)};
    for (const ScriptKey &k : keys) {
        args.push_back("--key");
        args.push_back(std::to_string(k.pass) + ":" + k.name);
    }
    return args;
}


class CarouselTrace : public SceneTest {};

}  // namespace

TEST_F(CarouselTrace, RandomScriptMatchesTheSceneAndKeepsTheInvariants)
{
    const int passes = 4000;
    std::vector<ScriptKey> keys = RandomScript(20261222u, passes);
    Recording rec = Record(KeyArgs(keys, passes));
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    ASSERT_EQ(rec.trace.size(), (size_t)passes);

    InitGL();
    size_t next = 0;
    int scrolls = 0;
    for (int pass = 1; pass <= passes; pass++) {
        SetVirtualTick(1000 + (uint32_t)(pass - 1) * 10);
        for (; next < keys.size() && keys[next].pass == pass; next++) {
            uint32_t code;
            ASSERT_TRUE(ParseKeyName(keys[next].name.c_str(), &code));
            KeyControl(code);
        }
        UpdateGL();
        DrawGL();
        const TracePass &t = rec.trace[pass - 1];
        SCOPED_TRACE("pass " + std::to_string(pass));
        CarouselState traced = CarouselFromTrace(t);
        ASSERT_EQ(CarouselProblem(traced, 0.01), "");
        // Floats read back to exactly the scene's values.
        ASSERT_EQ(traced.IconPos, IconPos);
        ASSERT_EQ(traced.TempPos, TempPos);
        ASSERT_EQ(traced.SelIcon, SelIcon);
        ASSERT_EQ(traced.TopCnt, TopCnt);
        ASSERT_EQ(traced.bIconUp, bIconUp);
        ASSERT_EQ(traced.bIconDown, bIconDown);
        for (int i = 0; i < 6; i++)
            ASSERT_EQ(traced.CurPos[i], CurPos[i]);
        bool wasAtRest = pass == 1 || rec.trace[pass - 2].Int("bIconUp") +
                                              rec.trace[pass - 2].Int("bIconDown") == 0;
        scrolls += wasAtRest && traced.bIconUp + traced.bIconDown > 0;
    }
    EXPECT_GT(scrolls, 50) << "the script should start many scrolls";
}

TEST(CarouselTraceKeys, KeysSentDuringAScrollChangeNothing)
{
    const int passes = 3000;
    std::vector<ScriptKey> keys = RandomScript(7u, passes);
    Recording noisy = Record(KeyArgs(keys, passes), "noisy");
    ASSERT_EQ(noisy.status, 0) << noisy.stderrText;
    ASSERT_EQ(noisy.trace.size(), (size_t)passes);

    // Keep only the passes whose keys met the carousel at rest (the state
    // after the pass before); every key of a scrolling pass must be dropped.
    std::vector<ScriptKey> quiet;
    for (const ScriptKey &k : keys) {
        const TracePass &before = noisy.trace[k.pass - 2];
        if (before.Int("bIconUp") == 0 && before.Int("bIconDown") == 0)
            quiet.push_back(k);
    }
    ASSERT_GT(keys.size() - quiet.size(), 100u) << "the script should send many keys into scrolls";
    Recording clean = Record(KeyArgs(quiet, passes), "quiet");
    ASSERT_EQ(clean.status, 0) << clean.stderrText;
    ASSERT_EQ(ReadFile(noisy.dir + "/trace.jsonl"), ReadFile(clean.dir + "/trace.jsonl"));
}

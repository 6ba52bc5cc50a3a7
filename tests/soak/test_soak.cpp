// Soak: the real recorder driven for many passes by a seeded random key
// script (arrows, digits, keypad and other keys, held keys, bursts into
// running scrolls), its trace read through a pipe as it is written. Every
// pass is checked: the carousel's invariants, the column's motion to the
// last bit of its floats, their drift from the ideal rows against a bound,
// and what each key did (a scroll to the right item in the right number of
// frames, or nothing). The run must end cleanly with nothing on standard
// error (no sanitizer report) and without its resident memory growing.
#include <math.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app.h"
#include "carousel_check.h"
#include "process.h"
#include "text.h"
#include "trace.h"


namespace {

struct KeyName {
    const char *name;
    uint32_t code;
};

// Written by name so that the recorder's key names are soaked too.
const KeyName kArrows[] = {
    {"Left", kVkLeft}, {"Up", kVkUp}, {"Right", kVkRight}, {"Down", kVkDown}};
const KeyName kDigits[] = {{"1", kVk0 + 1}, {"2", kVk0 + 2}, {"3", kVk0 + 3},
                           {"4", kVk0 + 4}, {"5", kVk0 + 5}, {"6", kVk0 + 6}};
const KeyName kInert[] = {
    {"0", kVk0},              {"7", kVk0 + 7},          {"8", kVk0 + 8},
    {"9", kVk0 + 9},          {"KP0", kVkNumpad0},      {"KP1", kVkNumpad0 + 1},
    {"KP3", kVkNumpad0 + 3},  {"KP4", kVkNumpad0 + 4},  {"KP6", kVkNumpad0 + 6},
    {"KP9", kVkNumpad0 + 9},
    {"0x29", 0x29},  {"0x2a", 0x2A},  {"0x2F", 0x2F},  {"0x24", 0x24},  {"0x0D", 0x0D},
    {"0x20", 0x20},  {"0x41", 0x41},  {"0x10", 0x10},  {"0x70", 0x70},  {"0xFE", 0xFE},
    {"0x01", 0x01},  {"0x5B", 0x5B},  {"0x90", 0x90},  {"0xA0", 0xA0},
};

struct ScriptKey {
    uint32_t pass;
    KeyName key;
};

template <size_t N>
KeyName Pick(std::mt19937 &rng, const KeyName (&from)[N])
{
    return from[rng() % N];
}

KeyName AnyKey(std::mt19937 &rng)
{
    switch (rng() % 3) {
    case 0: return Pick(rng, kArrows);
    case 1: return Pick(rng, kDigits);
    default: return Pick(rng, kInert);
    }
}

// Episodes of what a user at the keyboard does; keys come in pass order.
// Arrows are held mostly the same way, so the column wanders far from its
// start, where float rounding is coarser.
std::vector<ScriptKey> MakeScript(uint32_t seed, uint32_t passes)
{
    std::mt19937 rng(seed);
    std::vector<ScriptKey> keys;
    auto add = [&](uint32_t pass, KeyName key) {
        if (pass <= passes)
            keys.push_back({pass, key});
    };
    bool holdUp = true;
    uint32_t p = 1;
    while (p <= passes) {
        uint32_t episode = rng() % 60;
        if (episode < 21) {  // a lone key
            add(p, AnyKey(rng));
            p += 1 + rng() % 40;
        } else if (episode < 30) {  // a burst: most of it lands in the scroll its first key starts
            for (int n = 2 + (int)(rng() % 6); n > 0; n--) {
                add(p, AnyKey(rng));
                p += rng() % 4;
            }
            p++;
        } else if (episode < 31) {  // an arrow held down: auto-repeat after 660 ms, then 25 Hz
            holdUp = rng() % 3 == 0 ? !holdUp : holdUp;
            KeyName arrow = kArrows[(holdUp ? 2 : 0) + rng() % 2];
            uint32_t end = p + 100 + rng() % 2000;
            add(p, arrow);
            for (uint32_t q = p + 66; q < end; q += 4)
                add(q, arrow);
            p = end;
        } else if (episode < 40) {  // a digit jump with keys pressed while it runs
            add(p, Pick(rng, kDigits));
            uint32_t q = p;
            for (int n = 1 + (int)(rng() % 5); n > 0; n--) {
                q += 1 + rng() % 8;
                add(q, AnyKey(rng));
            }
            p = q + 1;
        } else {  // hands off
            p += 1 + rng() % 60;
        }
    }
    return keys;
}

// Frames a scroll of n steps takes: 16, then halving speed per extra step.
const int kScrollFrames[6] = {0, 16, 24, 28, 30, 31};

// The largest error float rounding can put into IconPos on a run of `rows`
// rows one way from the start: 16 frames a row, each sum rounded to the
// nearest float, so off by at most half a unit in the last place at the
// position reached. Coming back runs over nearly the same floats and takes
// most of that error out again (seen in runs, not proven), so the bound is
// taken at the farthest row reached. It is looser than the carousel's own
// figures for a run one way (under 0.001 after 100 rows, about 0.24 after
// 1000): 0.006 and 0.56.
class DriftBound {
public:
    double For(long long rows)
    {
        while ((long long)sum_.size() <= rows) {
            long long k = (long long)sum_.size();
            float at = fabsf((float)(1.6 * (double)(k + 1)));
            sum_.push_back(sum_.back() + 16 * 0.5 * (double)(nextafterf(at, INFINITY) - at));
        }
        return sum_[rows] + 1e-6;
    }

private:
    std::vector<double> sum_ = {0.0};
};




// What the keys of one pass must do, judged from the state before it.
struct Scroll {
    bool running = false;
    int dir = 0;     // +1 up-steps, -1 down-steps
    int steps = 0;
    long long target = 0;
    long long startTop = 0;
    int frames = 0;  // menu frames drawn since it started
};

// The column's motion in one drawn menu frame, as the carousel defines it:
// sums formed in double and stored as float, the tests against the double
// constants. Row bookkeeping is left to the invariants.
void AdvanceFrame(float *iconPos, float *tempPos, long long *up, long long *down)
{
    if (*up != 0 && *tempPos < 1.6) {
        double a = 0.1 * (double)(1u << (*up - 1));
        *tempPos = (float)((double)*tempPos + a);
        *iconPos = (float)((double)*iconPos + a);
    }
    if (*tempPos >= 1.6) {
        --*up;
        *tempPos = 0;
    }
    if (*down != 0 && *tempPos > -1.6) {
        double a = 0.1 * (double)(1u << (*down - 1));
        *tempPos = (float)((double)*tempPos - a);
        *iconPos = (float)((double)*iconPos - a);
    }
    if (*tempPos <= -1.6) {
        --*down;
        *tempPos = 0;
    }
}

struct Soak {
    std::vector<ScriptKey> keys;
    size_t nextKey = 0;

    // The state after the previous pass, from its trace line.
    long long sel = 4, topCnt = 6, up = 0, down = 0;
    float iconPos = 1.6f, tempPos = 0.0f;

    Scroll scroll;
    DriftBound drift;
    long long farthest = 0;  // rows from the start, either way
    double worstDrift = 0;

    long long scrolls = 0, dropped = 0, ignored = 0;

    // "" if pass `t` is what the keys before it and the pass before allow.
    std::string Check(uint32_t pass, const TracePass &t)
    {
        if ((uint32_t)t.Int("pass") != pass)
            return "trace line for pass " + t.Str("pass") + " where pass " +
                   std::to_string(pass) + " was due";
        for (; nextKey < keys.size() && keys[nextKey].pass == pass; nextKey++) {
            uint32_t code = keys[nextKey].key.code;
            bool arrow = code >= kVkLeft && code <= kVkDown;
            bool digit = code >= kVk0 + 1 && code <= kVk0 + 6;
            if (scroll.running) {
                dropped += arrow || digit;
                ignored += !arrow && !digit;
                continue;
            }
            if (arrow) {
                int dir = code >= kVkRight ? 1 : -1;
                scroll = {true, dir, 1, ItemAfter(sel, dir), topCnt, 0};
            } else if (digit && (long long)(code - kVk0) != sel) {
                long long d = (long long)(code - kVk0) - sel;
                scroll = {true, d > 0 ? 1 : -1, (int)llabs(d), (long long)(code - kVk0), topCnt, 0};
            } else {
                ignored++;
                continue;
            }
            (scroll.dir > 0 ? up : down) = scroll.steps;
            scrolls++;
        }
        bool frame = t.Bool("drew") && t.Int("bUIStart") == 1;
        if (frame)
            AdvanceFrame(&iconPos, &tempPos, &up, &down);

        CarouselState s = CarouselFromTrace(t);
        if (s.IconPos != iconPos || s.TempPos != tempPos || s.bIconUp != up || s.bIconDown != down)
            return "IconPos " + t.Str("IconPos") + ", TempPos " + t.Str("TempPos") + ", steps " +
                   t.Str("bIconUp") + " up " + t.Str("bIconDown") + " down, where the motion gives " +
                   FloatText(iconPos) + ", " + FloatText(tempPos) + ", " + std::to_string(up) +
                   " up " + std::to_string(down) + " down";
        long long top = s.BotCnt + 1;
        farthest = std::max(farthest, llabs(top));
        double bound = drift.For(farthest);
        std::string problem = CarouselProblem(s, bound);
        if (!problem.empty())
            return problem;
        bool moving = s.bIconUp + s.bIconDown != 0;
        // Mid-step the column stands TempPos away from the row it left.
        double base = 1.6 * (double)(s.bIconDown ? top + 2 : moving ? top : top + 1);
        double off = fabs((double)s.IconPos - (double)s.TempPos - base);
        worstDrift = std::max(worstDrift, off);
        if (off > bound + 1e-5)
            return "IconPos " + t.Str("IconPos") + " drifted " + std::to_string(off) + " (bound " +
                   std::to_string(bound) + " at " + std::to_string(farthest) + " rows out)";

        if (scroll.running) {
            scroll.frames += frame;
            if (!moving) {
                if (s.SelIcon != scroll.target || s.TopCnt != scroll.startTop + scroll.dir * scroll.steps)
                    return "a scroll ended on item " + std::to_string(s.SelIcon) + ", TopCnt " +
                           std::to_string(s.TopCnt) + " instead of item " +
                           std::to_string(scroll.target) + ", TopCnt " +
                           std::to_string(scroll.startTop + scroll.dir * scroll.steps);
                if (scroll.frames != kScrollFrames[scroll.steps])
                    return "a scroll of " + std::to_string(scroll.steps) + " steps took " +
                           std::to_string(scroll.frames) + " frames";
                scroll.running = false;
            }
        } else if (s.SelIcon != sel || s.TopCnt != topCnt) {
            return "the carousel moved without an accepted key";
        }
        sel = s.SelIcon;
        topCnt = s.TopCnt;
        iconPos = s.IconPos;
        tempPos = s.TempPos;
        return "";
    }
};

}  // namespace

TEST(Soak, RandomKeysThroughTheRecorder)
{
    const uint32_t passes = MENU3D_SOAK_PASSES;
    Soak soak;
    soak.keys = MakeScript(20240611u, passes);

    std::string dir = MakeTempDir("soak");
    ASSERT_FALSE(dir.empty());
    std::string scriptPath = dir + "/keys.txt";
    {
        FILE *f = fopen(scriptPath.c_str(), "w");
        ASSERT_TRUE(f != NULL);
        fprintf(f, "# soak script: %zu keys over %u passes\n", soak.keys.size(), passes);
        for (const ScriptKey &k : soak.keys)
            fprintf(f, "%u:%s\n", k.pass, k.key.name);
        ASSERT_EQ(fclose(f), 0);
    }

    Child child;
    int fd = -1;
    ChildOutput output;
    output.errPath = dir + "/stderr.txt";
    output.outPipe = &fd;  // the trace, read as it is written
    // Rasterizing on the recorder's own thread keeps the long run to one
    // core, which leaves the others to the tests that run beside it.
    ASSERT_TRUE(StartChildWith({MENU3D_RECORD, "--passes", std::to_string(passes), "--keys",
                                scriptPath, "--trace", "-"},
                               {"LP_NUM_THREADS=0"}, output, &child));

    std::vector<std::pair<uint32_t, long long>> rss;  // (pass, kB)
    std::string pending, failure;
    std::vector<char> buffer(1 << 16);
    uint32_t pass = 0;
    while (failure.empty()) {
        struct pollfd pfd = {fd, POLLIN, 0};
        // A guard against a hung recorder, far beyond any pass's cost.
        if (poll(&pfd, 1, 120000) <= 0) {
            failure = "no trace output for 120 s after pass " + std::to_string(pass);
            break;
        }
        ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        pending.append(buffer.data(), (size_t)n);
        size_t start = 0, end;
        while (failure.empty() && (end = pending.find('\n', start)) != std::string::npos) {
            std::string error;
            std::vector<TracePass> line = ParseTrace(pending.substr(start, end - start), &error);
            start = end + 1;
            pass++;
            if (!error.empty() || line.size() != 1) {
                failure = "pass " + std::to_string(pass) + ": bad trace line: " + error;
                break;
            }
            std::string problem = soak.Check(pass, line[0]);
            if (!problem.empty())
                failure = "pass " + std::to_string(pass) + ": " + problem;
            // Lines still in the pipe may outlast the process.
            long long kb = pass % 1000 == 0 ? ProcessStatusKb(child.pid, "VmRSS") : -1;
            if (kb > 0)
                rss.push_back({pass, kb});
        }
        pending.erase(0, start);
    }
    close(fd);
    int status = -1;
    bool ended = WaitChild(&child, 120000, &status);
    if (!ended)
        KillChild(&child);
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(ended);
    std::string errText = ReadFile(dir + "/stderr.txt");
    EXPECT_EQ(status, 0) << errText;
    EXPECT_EQ(errText, "") << "the recorder reported on standard error";
    ASSERT_EQ(pass, passes) << "trace lines";
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(soak.nextKey, soak.keys.size());

    // The script must have exercised what it is for.
    EXPECT_GT(soak.scrolls, (long long)passes / 200);
    EXPECT_GT(soak.dropped, (long long)passes / 100);
    EXPECT_GT(soak.ignored, (long long)passes / 1000);
    EXPECT_GT(soak.farthest, 150);

    // Memory: the last tenth of the run against the tenth after the first,
    // when every model and veil has been drawn; a generous margin takes up
    // what the driver and allocator settle on, not a steady growth.
    long long early = 0, late = 0;
    for (const auto &sample : rss) {
        if (sample.first > passes / 10 && sample.first <= passes / 5)
            early = std::max(early, sample.second);
        if (sample.first > passes - passes / 10)
            late = std::max(late, sample.second);
    }
    ASSERT_GT(early, 0);
    ASSERT_GT(late, 0);
    EXPECT_LE(late, early + std::max(16384LL, early / 5))
        << "resident memory grew from " << early << " kB to " << late << " kB";

    printf("soak: %u passes, %zu keys, %lld scrolls, %lld keys dropped in scrolls, %lld inert, "
           "%lld rows out at most, drift %.6f at most; VmRSS %lld kB early, %lld kB late\n",
           passes, soak.keys.size(), soak.scrolls, soak.dropped, soak.ignored, soak.farthest,
           soak.worstDrift, early, late);
}

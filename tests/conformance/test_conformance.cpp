// Every shell's picture set beside the recorder's frame of the same state:
// menu3d (GLX) and menu3d-gles (OpenGL ES 1.1 through EGL) on Xvfb,
// menu3d.exe and menu3d-window.exe under Wine, and the ES recorder beside the desktop one. All of
// them draw with the same Mesa rasteriser (llvmpipe) at 8 bits per channel
// with a 16-bit depth buffer, so the pictures are compared byte for byte.
#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conformance.h"
#include "record.h"
#include "wine_screen.h"

namespace {

// Shots of a state, a few frames apart.
const int kShots = 5;

// The shot furthest from its frame among those of one state.
struct Worst {
    Difference d;
    Image shot, expected;

    void Take(const Difference &next, const Image &nextShot, const Image &nextExpected)
    {
        if (shot.Empty() || next.bytes > d.bytes) {
            d = next;
            shot = nextShot;
            expected = nextExpected;
        }
    }
};

template <class Base>
class Conformance : public Base {
protected:
    // Takes the shell, launched by the caller, through the reference's
    // states: the splash (the whole picture), item 4 at rest (the model
    // window matched to the frame of its spin angle), the scroll to item 1 (outside the model
    // window, matched to the scroll's frames), and items 1, 2, 3, 5 and 6
    // at rest (outside the model window).
    void CheckStates(const char *shell, const std::vector<std::string> &argv,
                     const std::vector<std::string> &env)
    {
        // Read first: the unveiled splash lasts less than two seconds.
        Reference ref;
        ASSERT_TRUE(LoadReference(&ref));
        ASSERT_NO_FATAL_FAILURE(this->Launch(argv, env));
        ASSERT_NO_FATAL_FAILURE(Splash(shell, ref));
        ASSERT_NO_FATAL_FAILURE(this->WaitForMenu(ref.turn[0], "item 4 at start"));
        ASSERT_NO_FATAL_FAILURE(TurnAtRest(shell, ref));
        ASSERT_NO_FATAL_FAILURE(Scroll(shell, ref));
        for (size_t i = 0; i < ref.rests.size(); i++) {
            const RestState &rest = kRests[i];
            SCOPED_TRACE(std::string("item ") + std::to_string(rest.item));
            if (i > 0) {
                ASSERT_TRUE(this->x_->SendKeys(this->window_, this->route_, {rest.key}));
            }
            ASSERT_NO_FATAL_FAILURE(this->WaitForMenu(ref.rests[i], "the recorder's rest", 15000));
            Worst worst;
            for (int s = 0; s < kShots; s++) {
                Image shot = this->Shot();
                worst.Take(Compare(shot, ref.rests[i], kModelWindow, true), shot, ref.rests[i]);
                SleepMs(30);
            }
            Report(shell, "item " + std::to_string(rest.item) + " at rest, outside the " +
                              kModelWindow.name, worst);
        }
        ASSERT_TRUE(this->x_->SendKeys(this->window_, this->route_, {"Escape"}));
        EXPECT_EQ(this->WaitForExit(30000), 1);
    }

    // Prints the measure; a difference fails the test and keeps the shot
    // and the recorder's frame side by side in the test's directory.
    void Report(const char *shell, const std::string &state, const Worst &worst)
    {
        printf("%s, %s: %s\n", shell, state.c_str(), Describe(worst.d).c_str());
        if (worst.d.Same())
            return;
        std::string base = this->dir_ + "/differs-" + std::to_string(++reported_);
        SavePng(base + "-shot.png", worst.shot);
        SavePng(base + "-recorder.png", worst.expected);
        ADD_FAILURE() << state << ": " << Describe(worst.d) << "; see " << base << "-*.png";
    }

    // Polls from the window's first picture until one shows the unveiled
    // logo, or the menu has come; the whole picture must be the recorder's.
    void Splash(const char *shell, const Reference &ref)
    {
        const long long deadline = MonotonicMs() + 30000;
        Worst best;
        while (MonotonicMs() < deadline) {
            Image shot = this->Shot();
            if (MenuMatches(shot, ref.turn[0]))
                break;
            Difference d = Compare(shot, ref.splash, kWholeScreen);
            if (best.shot.Empty() || d.bytes < best.d.bytes)
                best = Worst{d, shot, ref.splash};
            if (d.Same())
                break;
            SleepMs(10);
        }
        ASSERT_FALSE(best.shot.Empty()) << "no picture of the splash";
        Report(shell, "splash, logo unveiled, whole picture", best);
    }

    // Item 4 at rest: outside the model window each shot against the
    // turn's first frame; inside it against the frame of the turn with its
    // spin angle, the one closest to it.
    void TurnAtRest(const char *shell, const Reference &ref)
    {
        Worst inside, outside;
        std::string rots;
        for (int s = 0; s < kShots; s++) {
            Image shot = this->Shot();
            int index;
            Difference d = Closest(shot, ref.turn, kModelWindow, false, &index);
            inside.Take(d, shot, ref.turn[index]);
            outside.Take(Compare(shot, ref.turn[0], kModelWindow, true), shot, ref.turn[0]);
            rots += (rots.empty() ? "" : ", ") + std::to_string(ref.turnRot[index]);
            SleepMs(70);
        }
        printf("%s, item 4 at rest: shots at spin angles %s\n", shell, rots.c_str());
        Report(shell, std::string("item 4 at rest, inside the ") + kModelWindow.name +
                          " beside the frame of its spin angle",
               inside);
        Report(shell, std::string("item 4 at rest, outside the ") + kModelWindow.name, outside);
    }

    // Shots as fast as they come while the digit 1 scrolls the column from
    // item 4 to item 1: each one outside the model window is item 4 at
    // rest, a frame of the scroll, or item 1 at rest.
    void Scroll(const char *shell, const Reference &ref)
    {
        Child key;
        ASSERT_TRUE(this->x_->StartHoldKey(this->window_, this->route_, "1", 100, &key));
        const long long deadline = MonotonicMs() + 10000;
        int atStart = 0, atEnd = 0, settled = 0;
        std::vector<int> seen;
        Worst worst;
        while (MonotonicMs() < deadline && settled < 5) {
            Image shot = this->Shot();
            if (Compare(shot, ref.turn[0], kModelWindow, true).Same()) {
                atStart++;
            } else if (Compare(shot, ref.rests[0], kModelWindow, true).Same()) {
                atEnd++;
                settled++;
            } else {
                settled = 0;
                int index;
                Difference d = Closest(shot, ref.scroll, kModelWindow, true, &index);
                worst.Take(d, shot, ref.scroll[index]);
                if (d.Same())
                    seen.push_back(kScrollFirst + index);
            }
        }
        EXPECT_TRUE(this->x_->FinishHoldKey("1", &key)) << "xdotool failed";
        std::string passes;
        for (int p : seen)
            passes += (passes.empty() ? "" : " ") + std::to_string(p);
        printf("%s, scroll from item 4 to item 1: %d shots at rest on item 4, %zu in the scroll "
               "(the recorder's passes %s), %d at rest on item 1\n",
               shell, atStart, seen.size(), passes.c_str(), atEnd);
        Report(shell, std::string("mid-scroll, outside the ") + kModelWindow.name +
                          ", beside the closest frame of the scroll",
               worst);
        EXPECT_GT(seen.size(), 0u) << "no shot caught the column moving";
        EXPECT_GE(settled, 5) << "the scroll did not end on item 1";
    }

    int reported_ = 0;
};

struct GlfwShell {
    const char *name;
    const char *program;
    const char *version;  // how its GL_VERSION begins
};
void PrintTo(const GlfwShell &shell, std::ostream *out) { *out << shell.name; }

const GlfwShell kGlfwShells[] = {
    {"Desktop", MENU3D_GLFW, ""},
    {"OpenGLES", MENU3D_GLFW_GLES, "OpenGL ES-CM 1.1 "},
};

class GlfwConformance : public Conformance<ScreenTest>,
                        public ::testing::WithParamInterface<GlfwShell> {};

TEST_P(GlfwConformance, ShowsTheRecordersPictures)
{
    const GlfwShell &shell = GetParam();
    CheckStates(shell.name, {shell.program}, {"LD_PRELOAD=" MENU3D_GL_VERSION_PROBE});
    std::string err = ReadFile(dir_ + "/stderr.txt");
    size_t at = err.find("gl-version-probe: ");
    ASSERT_NE(at, std::string::npos) << "the probe saw no context made current";
    std::string version = err.substr(at + 18, err.find('\n', at) - at - 18);
    printf("%s: GL_VERSION %s\n", shell.name, version.c_str());
    if (*shell.version)
        EXPECT_EQ(version.rfind(shell.version, 0), 0u) << version;
    else
        EXPECT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
}

INSTANTIATE_TEST_SUITE_P(Shells, GlfwConformance, ::testing::ValuesIn(kGlfwShells),
                         [](const ::testing::TestParamInfo<GlfwShell> &info) {
                             return std::string(info.param.name);
                         });

// Wine hands the Windows build's GL calls to the same Mesa; the pixel
// format it picks for 16-bit colour on a 24-bit screen has 8-8-8 colour and
// a 16-bit depth buffer, as the recorder's pbuffer has. A menu3d.exe older
// than the pictures (build-win not rebuilt) shows here as small differences
// in the model window.
class WineConformance : public Conformance<WineScreen> {};

TEST_F(WineConformance, ShowsTheRecordersPictures)
{
    CheckStates("Wine", {"wine", MENU3D_WIN_EXE}, WineEnv());
}

// The portable Windows program at zoom 1 (its other zooms: wine/test_window.cpp).
TEST_F(WineConformance, ThePortableProgramShowsTheRecordersPictures)
{
    CheckStates("Wine, menu3d-window", {"wine", MENU3D_WIN_WINDOW_EXE}, WineEnv());
}

// The render tests' key scripts through both recorders, the frames of every
// second pass compared (every phase and every scroll step shows in them;
// all of them would double the group's longest case).
const int kFrameStep = 2;

struct RecorderScript {
    const char *name;
    std::vector<std::string> args;
    int firstFrame;  // frames before it are another script's too
};
void PrintTo(const RecorderScript &script, std::ostream *out) { *out << script.name; }

const RecorderScript kRecorderScripts[] = {
    {"SplashJumpsAndAStep", {"--passes", "700", "--key", "300:3", "--key", "420:6", "--key",
                             "560:Left"}, 1},
    {"StepsAndAJumpAcrossTheSeam", {"--passes", "420", "--key", "240:Down", "--key", "280:1",
                                    "--key", "340:Up"}, 226},
};

class EsRecorder : public ::testing::TestWithParam<RecorderScript> {};

TEST_P(EsRecorder, DrawsTheDesktopRecordersBytes)
{
    const RecorderScript &script = GetParam();
    int passes = std::stoi(script.args[1]);
    std::string frames;
    for (int p = script.firstFrame; p <= passes; p += kFrameStep)
        frames += (frames.empty() ? "" : ",") + std::to_string(p);
    std::vector<std::string> args = script.args;
    args.insert(args.end(), {"--frames", frames});
    Recording gl = RecordWith(MENU3D_RECORD, args, "conformance-gl");
    Recording es = RecordWith(MENU3D_RECORD_GLES, args, "conformance-gles");
    ASSERT_EQ(gl.status, 0) << gl.stderrText;
    ASSERT_EQ(es.status, 0) << es.stderrText;
    EXPECT_EQ(ReadFile(es.dir + "/trace.jsonl"), ReadFile(gl.dir + "/trace.jsonl"));
    int compared = 0, differing = 0;
    Difference worst;
    for (int p = script.firstFrame; p <= passes; p += kFrameStep) {
        Image a = gl.Frame(p), b = es.Frame(p);
        ASSERT_FALSE(a.Empty() || b.Empty()) << "frame " << p << " missing";
        Difference d = Compare(b, a, kWholeScreen);
        compared++;
        if (!d.Same() && differing++ < 5)
            ADD_FAILURE() << "frame " << p << ": " << Describe(d);
        worst = d.bytes > worst.bytes ? d : worst;
    }
    printf("%s: %d frames, %d differ; worst: %s\n", script.name, compared, differing,
           Describe(worst).c_str());
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EsRecorder, ::testing::ValuesIn(kRecorderScripts),
                         [](const ::testing::TestParamInfo<RecorderScript> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

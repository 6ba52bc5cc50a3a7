// What the desktop shell adds to the Windows program, seen on a private X
// server: the zoom (from --zoom or the monitor's content scale), full
// screen on F11, clicks and the wheel, the keypad by NumLock state, its
// command line and its exit statuses, and what `make run` does without a
// usable display.
#include <dirent.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "record.h"
#include "screen.h"

namespace {

// A screen that holds the window at zoom 2.
class GlfwBigScreen : public ScreenTest {
protected:
    GlfwBigScreen()
    {
        screenWidth_ = 1024;
        screenHeight_ = 768;
    }
};

TEST_F(GlfwBigScreen, ZoomTwoDrawsTheRecordersZoomTwoPicture)
{
    Image frame = RestingFrame(2);
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--zoom", "2"}));
    WindowFacts facts = WaitForSize(480, 640);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    ASSERT_EQ(facts.width, 480);
    ASSERT_EQ(facts.height, 640);
    WaitForPicture(frame, 0, 0, "zoom 2 at rest on item 4");
}

// F11 on a 1024 x 768 screen: the window covers it, the picture takes the
// largest whole zoom that fits (2, at 272, 64) with black around it; F11
// again brings back the window at zoom 1. F11 never reaches the scene.
TEST_F(GlfwBigScreen, F11TogglesFullScreenCentredOnBlack)
{
    Image zoomed = RestingFrame(2), plain = RestingFrame(1);
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(plain, 0, 0, "the window at start"));

    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts facts = WaitForSize(1024, 768);
    ASSERT_EQ(facts.width, 1024);
    ASSERT_EQ(facts.height, 768);
    // llvmpipe interpolates in window coordinates, so the same picture drawn
    // at another place in the window rounds a few pixels the other way: 8
    // of the 307,200, each by 1, measured at this place.
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(zoomed, 272, 64, "full screen", 2));
    EXPECT_TRUE(BlackAround(Shot(), 272, 64, 272 + 480, 64 + 640)) << "not black around";

    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    facts = WaitForSize(kScreenWidth, kScreenHeight);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    ASSERT_EQ(facts.width, kScreenWidth);
    ASSERT_EQ(facts.height, kScreenHeight);
    WaitForPicture(plain, 0, 0, "the window again");
}

// On llvmpipe the shell asks for a number of rendering threads that suits
// the zoom it opens at (not the screen's largest, here 2: a zoom-1 window
// rests on zoom 1's count), unless the user has set one; it says so with
// --verbose, and the driver starts exactly that many.
struct ThreadCase {
    const char *name;
    std::vector<std::string> args;
    const char *env;
    int userThreads;  // LP_NUM_THREADS given by the user, or -1
    const char *sized;  // what --verbose says the count is for
};
inline void PrintTo(const ThreadCase &c, std::ostream *out) { *out << c.name; }
const ThreadCase kThreads[] = {
    {"ZoomOne", {"--verbose"}, "LP_NUM_THREADS=", -1, "for zoom 1 "},
    {"ZoomTwo", {"--verbose", "--zoom", "2"}, "LP_NUM_THREADS=", -1, "for zoom 2 "},
    {"TheUsersOwnCount", {"--verbose", "--zoom", "2"}, "LP_NUM_THREADS=3", 3, ""},
};

int RenderingThreads(pid_t pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    int n = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (struct dirent *entry = readdir(dir))
            n += ReadFile(tasks + "/" + entry->d_name + "/comm").rfind("llvmpipe-", 0) == 0;
        closedir(dir);
    }
    return n;
}

class GlfwRenderingThreads : public GlfwBigScreen,
                             public ::testing::WithParamInterface<ThreadCase> {};

TEST_P(GlfwRenderingThreads, AreTheCountTheShellSays)
{
    const ThreadCase &c = GetParam();
    std::vector<std::string> argv = {MENU3D_GLFW};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ASSERT_NO_FATAL_FAILURE(Launch(argv, {c.env}));
    // The driver starts its threads with the context, before the first frame.
    const long long deadline = MonotonicMs() + 30000;
    while (RenderingThreads(program_.pid) == 0 && MonotonicMs() < deadline)
        SleepMs(50);
    SleepMs(300);
    std::string said = ReadFile(dir_ + "/stderr.txt");
    size_t at = said.find("LP_NUM_THREADS=");
    int threads = RenderingThreads(program_.pid);
    if (c.userThreads >= 0) {
        EXPECT_EQ(at, std::string::npos) << "the shell claims a setting the user made: " << said;
        EXPECT_EQ(threads, c.userThreads);
        return;
    }
    ASSERT_NE(at, std::string::npos) << "--verbose said nothing of the threads: " << said;
    int asked = atoi(said.c_str() + at + strlen("LP_NUM_THREADS="));
    EXPECT_EQ(threads, asked) << said;
    EXPECT_NE(said.find(c.sized, at), std::string::npos) << said;
    cpu_set_t cpus;
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    EXPECT_LE(asked, CPU_COUNT(&cpus)) << "more threads than CPUs";
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwRenderingThreads, ::testing::ValuesIn(kThreads),
                         [](const ::testing::TestParamInfo<ThreadCase> &info) {
                             return std::string(info.param.name);
                         });

// Without --zoom the zoom is the monitor's content scale (Xft.dpi / 96),
// rounded down, at least 1 and no larger than fits the 1024 x 768 screen.
struct ScaleCase {
    const char *name;
    const char *resources;
    int zoom;
};
inline void PrintTo(const ScaleCase &c, std::ostream *out) { *out << c.name; }
const ScaleCase kScales[] = {
    {"NoSetting", "", 1},
    {"Dpi96", "Xft.dpi:\t96\n", 1},
    {"Dpi144RoundsDown", "Xft.dpi:\t144\n", 1},
    {"Dpi192", "Xft.dpi:\t192\n", 2},
    {"Dpi288FitsTheScreen", "Xft.dpi:\t288\n", 2},
};

class GlfwContentScale : public GlfwBigScreen, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GlfwContentScale, SetsTheZoom)
{
    ASSERT_TRUE(x_->SetResources(GetParam().resources));
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    int zoom = GetParam().zoom;
    WindowFacts facts = WaitForSize(kScreenWidth * zoom, kScreenHeight * zoom);
    EXPECT_EQ(facts.width, kScreenWidth * zoom);
    EXPECT_EQ(facts.height, kScreenHeight * zoom);
}

INSTANTIATE_TEST_SUITE_P(Dpi, GlfwContentScale, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase> &info) {
                             return std::string(info.param.name);
                         });

// Icon centres at rest, from the layout: places 1 to 4 of the column.
const int kPlaceX[5] = {0, 29, 29, 37, 29};
const int kPlaceY[5] = {0, 44, 121, 199, 276};

class GlfwPointer : public ScreenTest {
protected:
    std::vector<Image> menus;  // menus[k]: at rest on item k

    void SetUp() override
    {
        ScreenTest::SetUp();
        menus = MenusAtRest();
        ASSERT_EQ(menus.size(), 7u);
        ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[4], "at start"));
    }
    void ClickPlace(int place)
    {
        ASSERT_TRUE(x_->Click(window_, kPlaceX[place], kPlaceY[place], {1}));
    }
    // After time enough for a wrongly taken click to scroll, the menu must
    // rest on item.
    void ExpectRestOn(int item, const std::string &what)
    {
        SleepMs(600);
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[item], what, 15000));
    }
};

TEST_F(GlfwPointer, ClickOnAnIconSelectsItsItem)
{
    ClickPlace(1);  // item 2, two places above item 4
    ExpectRestOn(2, "place 1");
    ClickPlace(4);  // item 3, just below item 2
    ExpectRestOn(3, "place 4");
    ClickPlace(2);  // item 2, just above
    ExpectRestOn(2, "place 2");
    ClickPlace(1);  // item 6, across the seam
    ExpectRestOn(6, "place 1 across the seam");
}

TEST_F(GlfwPointer, ClicksOffTheIconsOnTheSelectionAndDuringAScrollDoNothing)
{
    ClickPlace(3);  // the selected item itself
    ASSERT_TRUE(x_->Click(window_, 29, 83, {1}));    // between places 1 and 2
    ASSERT_TRUE(x_->Click(window_, 150, 200, {1}));  // the model's window
    ASSERT_TRUE(x_->Click(window_, 60, 276, {1}));   // beside the icon at place 4
    ExpectRestOn(4, "after clicks that select nothing");
    // Place 1 starts a jump to item 2; the click at place 4 comes while it
    // scrolls and is dropped (taken, it would end on item 3).
    ASSERT_TRUE(x_->ClickAt(window_, {{kPlaceX[1], kPlaceY[1]}, {kPlaceX[4], kPlaceY[4]}}));
    ExpectRestOn(2, "a click during a scroll");
}

TEST_F(GlfwPointer, WheelNotchesStepOneItemEach)
{
    ASSERT_TRUE(x_->Click(window_, 150, 200, {5}));  // towards the user: the next item
    ExpectRestOn(5, "a notch down");
    ASSERT_TRUE(x_->Click(window_, 150, 200, {4}));
    ExpectRestOn(4, "a notch up");
    ASSERT_TRUE(x_->Click(window_, 150, 200, {4}));
    ExpectRestOn(3, "another notch up");
}

// The keypad as Windows reports it: arrows with NumLock off, the keypad's
// own digit codes (which do nothing) with it on.
struct KeypadCase {
    const char *name;
    bool numLock;
    const char *key;
    int item;  // where the menu rests afterwards, from item 4
};
inline void PrintTo(const KeypadCase &c, std::ostream *out) { *out << c.name; }
const KeypadCase kKeypad[] = {
    {"LeftWithNumLockOff", false, "KP_Left", 3},
    {"DownWithNumLockOff", false, "KP_Down", 5},
    {"FourWithNumLockOn", true, "KP_Left", 4},
    {"TwoWithNumLockOn", true, "KP_Down", 4},
};

class GlfwKeypad : public GlfwPointer, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(GlfwKeypad, FollowsNumLock)
{
    const KeypadCase &c = GetParam();
    if (c.numLock) {
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"Num_Lock"}));
    }
    ASSERT_TRUE(x_->SendKeys(window_, route_, {c.key}));
    ExpectRestOn(c.item, c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, GlfwKeypad, ::testing::ValuesIn(kKeypad),
                         [](const ::testing::TestParamInfo<KeypadCase> &info) {
                             return std::string(info.param.name);
                         });

// The command line: help and version end with 0, a bad command line with 2,
// apart from the normal end's 1 and a failed start's 3 (test_glfw.cpp);
// help that cannot be written with 4.
struct CommandCase {
    const char *name;
    const char *program;
    std::vector<std::string> args;
    int status;
    const char *out;  // expected in standard output
    const char *err;  // expected in the one line on standard error
};
inline void PrintTo(const CommandCase &c, std::ostream *out) { *out << c.name; }
// Each build names itself, whatever its file is called.
const CommandCase kCommands[] = {
    {"Help", MENU3D_GLFW, {"--help"}, 0, "Usage: menu3d [options]", ""},
    {"ShortHelp", MENU3D_GLFW, {"-h"}, 0, "Exit status", ""},
    {"Version", MENU3D_GLFW, {"--version"}, 0, "menu3d 1.", ""},
    {"EsHelp", MENU3D_GLFW_GLES, {"--help"}, 0, "Usage: menu3d-gles [options]", ""},
    {"EsVersion", MENU3D_GLFW_GLES, {"--version"}, 0, "menu3d-gles 1.", ""},
    {"UnknownOption", MENU3D_GLFW, {"--bogus"}, 2, "", "menu3d: unknown option '--bogus'"},
    {"EsUnknownOption", MENU3D_GLFW_GLES, {"--bogus"}, 2, "", "menu3d-gles: unknown option"},
    {"ZoomTooLarge", MENU3D_GLFW, {"--zoom", "9"}, 2, "",
     "--zoom takes a whole number from 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM)},
    {"ZoomMissing", MENU3D_GLFW, {"--zoom"}, 2, "", "--zoom needs a value"},
};

class GlfwCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GlfwCommandLine, EndsWithItsStatus)
{
    const CommandCase &c = GetParam();
    std::string dir = MakeTempDir(std::string("cmdline-") + c.name);
    std::vector<std::string> argv = {c.program};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    int status = RunChild(argv, {}, dir + "/out.txt", dir + "/err.txt", 30000);
    std::string out = ReadFile(dir + "/out.txt"), err = ReadFile(dir + "/err.txt");
    EXPECT_EQ(status, c.status) << "stderr: " << err;
    EXPECT_NE(out.find(c.out), std::string::npos) << "stdout: " << out;
    if (*c.err) {
        EXPECT_NE(err.find(c.err), std::string::npos) << "stderr: " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "stderr: " << err;
    } else {
        EXPECT_EQ(err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwCommandLine, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

// Help and version that cannot be written (a full disk) end with a status
// of their own and one line saying so, never as if they had been printed.
const CommandCase kUnwritten[] = {
    {"Help", MENU3D_GLFW, {"--help"}, 4, "",
     "menu3d: cannot write the usage to standard output: No space left on device"},
    {"Version", MENU3D_GLFW, {"--version"}, 4, "", "menu3d: cannot write the version"},
    {"EsHelp", MENU3D_GLFW_GLES, {"-h"}, 4, "", "menu3d-gles: cannot write the usage"},
};

class GlfwInfoUnwritten : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GlfwInfoUnwritten, FailsAndSaysSo)
{
    const CommandCase &c = GetParam();
    std::string dir = MakeTempDir(std::string("unwritten-") + c.name);
    std::vector<std::string> argv = {c.program};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    int status = RunChild(argv, {}, "/dev/full", dir + "/err.txt", 30000);
    std::string err = ReadFile(dir + "/err.txt");
    EXPECT_EQ(status, c.status) << "stderr: " << err;
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << "stderr: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "stderr: " << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwInfoUnwritten, ::testing::ValuesIn(kUnwritten),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

// `make run`'s last step: without a display, or with one that cannot be
// opened, the demo is recorded instead, and only a written animation is a
// success.
struct RunCase {
    const char *name;
    const char *display;
    const char *says;
};
inline void PrintTo(const RunCase &c, std::ostream *out) { *out << c.name; }
const RunCase kRuns[] = {
    {"NoDisplay", "DISPLAY=", "no display, so"},
    {"DisplayThatCannotOpen", "DISPLAY=:9999", "could not open (see above), so"},
};

class RunDemo : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunDemo, RecordsInsteadAndSaysSo)
{
    std::string dir = MakeTempDir(std::string("run-demo-") + GetParam().name);
    std::string build = std::string(MENU3D_GLFW).substr(0, std::string(MENU3D_GLFW).rfind('/'));
    int status = RunChild({"sh", "-c", "cd '" + dir + "' && exec '" MENU3D_SOURCE_DIR
                                       "/tools/run-demo.sh' '" + build + "'"},
                          {GetParam().display, "WAYLAND_DISPLAY="}, dir + "/out.txt",
                          dir + "/err.txt", 120000);
    std::string said = ReadFile(dir + "/out.txt") + ReadFile(dir + "/err.txt");
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    std::string webp = ReadFile(dir + "/out/menu3d.webp");
    ASSERT_GT(webp.size(), 12u) << "no animation written";
    EXPECT_EQ(webp.substr(0, 4), "RIFF");
    EXPECT_EQ(webp.substr(8, 4), "WEBP");
    // One line names the file by its whole path, its length, frame rate,
    // pixel size, quality and size.
    std::string line = "recorded the demo headless to " + dir +
                       "/out/menu3d.webp: 6 s at 50 frames a second, 240 x 320 pixels, lossy at "
                       "quality 75, " + std::to_string(webp.size()) + " bytes (";
    EXPECT_NE(said.find(line), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Displays, RunDemo, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

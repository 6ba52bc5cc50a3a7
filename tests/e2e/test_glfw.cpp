// The real menu3d on a private X server without a window manager: its
// window, what it shows, the keys a user presses, the ways it ends.
#include <algorithm>

#include <gtest/gtest.h>

#include "screen.h"
#include "window_names.h"

namespace {

class GlfwWindow : public ScreenTest {
protected:
    void LaunchMenu3d() { Launch({MENU3D_GLFW}); }
};

TEST_F(GlfwWindow, OpensAtTheTopLeftWithItsTitleAndClass)
{
    ASSERT_NO_FATAL_FAILURE(LaunchMenu3d());
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    EXPECT_EQ(facts.title, kTitle);
    EXPECT_EQ(facts.className, MENU3D_WINDOW_CLASS);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    EXPECT_EQ(facts.width, kScreenWidth);
    EXPECT_EQ(facts.height, kScreenHeight);
    // It can be resized and maximised, never below the screen's size.
    EXPECT_TRUE(facts.hasMinSize) << "no least size in WM_NORMAL_HINTS";
    EXPECT_EQ(facts.minWidth, kScreenWidth);
    EXPECT_EQ(facts.minHeight, kScreenHeight);
    EXPECT_FALSE(facts.hasMaxSize) << "a largest size of " << facts.maxWidth << " x "
                                   << facts.maxHeight;
    // Without it a window manager's close button would kill the connection.
    EXPECT_TRUE(facts.acceptsDelete) << "WM_PROTOCOLS does not list WM_DELETE_WINDOW";
}

TEST_F(GlfwWindow, ShowsTheSplashThenTheMenuAtRestOnItemFour)
{
    std::vector<Image> menu = ExpectedMenus({});
    ASSERT_FALSE(menu.empty());
    ASSERT_NO_FATAL_FAILURE(LaunchMenu3d());
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    WaitForMenu(menu[0], "at start");
}

// Key scripts, each played on a fresh start.
const KeyScript kScripts[] = {
    {"ArrowsAcrossTheSeam",
     {{"Right", "Right"}, {"Right", "Right"}, {"Right", "Right"},  // 5, 6, then 1
      {"Left", "Left"}, {"Up", "Up"}, {"Down", "Down"}}},           // 6, 5, 6
    {"DigitJumps", {{"1", "1"}, {"6", "6"}, {"4", "4"}}},
    // The selected item's digit, the 0 key, a keypad digit and an Alt-held
    // arrow do nothing; a plain arrow afterwards still works.
    {"KeysThatDoNothing",
     {{"4", "4"}, {"0", "0"}, {"KP_1", "KP1"}, {"alt+Left", ""}, {"Left", "Left"}}},
};

class GlfwKeys : public GlfwWindow, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(GlfwKeys, ReachTheScene)
{
    ASSERT_NO_FATAL_FAILURE(LaunchMenu3d());
    PlayScript(GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GlfwKeys, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<KeyScript> &info) {
                             return std::string(info.param.name);
                         });

// Auto-repeat reaches the scene: an arrow held for a second makes one step
// at once and more once the repeat starts (after about 0.66 s), each taken
// when the step before has ended. Every step names its item in the title
// strip for at least 16 frames, so watching the strip while the key is down
// shows the items passed: item 6's name means a second step.
TEST_F(GlfwWindow, HeldArrowRepeats)
{
    std::vector<Image> items = ExpectedMenus({{"Right", "Right"}, {"Right", "Right"}});
    ASSERT_EQ(items.size(), 3u);  // items 4, 5 and 6
    for (int k = 0; k < 2; k++)
        ASSERT_FALSE(BoxMatches(items[k], items[k + 1], kTitleStrip))
            << "two items with the same name cannot be told apart";
    ASSERT_NO_FATAL_FAILURE(LaunchMenu3d());
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(items[0], "at start"));

    Child hold;
    ASSERT_TRUE(x_->StartHoldKey(window_, route_, "Right", 1000, &hold)) << "no xdotool";
    std::vector<int> seen;  // the items named, each once in the order shown
    const long long deadline = MonotonicMs() + 15000;
    long long released = 0;
    while (MonotonicMs() < deadline && (!released || MonotonicMs() < released + 500)) {
        Image shot = Shot();
        for (int k = 0; k < 3; k++)
            if (BoxMatches(shot, items[k], kTitleStrip) && (seen.empty() || seen.back() != k))
                seen.push_back(k);
        if (!released && !ChildRunning(hold))
            released = MonotonicMs();
        SleepMs(20);
    }
    EXPECT_TRUE(x_->FinishHoldKey("Right", &hold)) << "xdotool failed";
    std::string names;
    for (int k : seen)
        names += " " + std::to_string(4 + k);
    // More steps may follow (items 1, 2, ...), which this does not watch.
    seen.resize(std::min<size_t>(seen.size(), 3));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "items named while held:" << names;
}

// The ways out: Escape and a close request, in either phase, end the
// program with exit status 1.
enum class Phase { Splash, Menu };
enum class Quit { Escape, CloseRequest };

struct QuitCase {
    const char *name;
    Phase phase;
    Quit quit;
};
void PrintTo(const QuitCase &c, std::ostream *out) { *out << c.name; }

const QuitCase kQuits[] = {
    {"EscapeInTheSplash", Phase::Splash, Quit::Escape},
    {"EscapeInTheMenu", Phase::Menu, Quit::Escape},
    {"CloseRequestInTheSplash", Phase::Splash, Quit::CloseRequest},
    {"CloseRequestInTheMenu", Phase::Menu, Quit::CloseRequest},
};

class GlfwQuit : public GlfwWindow, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(GlfwQuit, EndsWithStatusOne)
{
    const QuitCase &c = GetParam();
    std::vector<Image> menu;
    if (c.phase == Phase::Menu) {
        menu = ExpectedMenus({});
        ASSERT_FALSE(menu.empty());
    }
    ASSERT_NO_FATAL_FAILURE(LaunchMenu3d());
    if (c.phase == Phase::Splash)
        ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    else
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menu[0], "at start"));
    if (c.quit == Quit::Escape)
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"})) << "xdotool failed";
    else
        ASSERT_TRUE(x_->SendCloseRequest(window_)) << "the window is gone before the request";
    EXPECT_EQ(WaitForExit(15000), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, GlfwQuit, ::testing::ValuesIn(kQuits),
                         [](const ::testing::TestParamInfo<QuitCase> &info) {
                             return std::string(info.param.name);
                         });

// Without a display to open, the demo says why in one line and ends with
// status 1 instead of crashing.
struct NoDisplayCase {
    const char *name;
    std::vector<std::string> env;
    const char *says;  // a word the message must contain
};
void PrintTo(const NoDisplayCase &c, std::ostream *out) { *out << c.name; }

const NoDisplayCase kNoDisplays[] = {
    {"NoDisplayVariable", {"DISPLAY=", "WAYLAND_DISPLAY="}, "DISPLAY"},
    // No server listens on that display number.
    {"NoServer", {"DISPLAY=:59999", "WAYLAND_DISPLAY="}, ":59999"},
};

class GlfwNoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// A start that fails has a status of its own, 3, apart from the normal
// end's 1, so that no caller takes it for a demo that ran.
TEST_P(GlfwNoDisplay, SaysWhyInOneLineAndEndsWithTheFailedStartsStatus)
{
    const NoDisplayCase &c = GetParam();
    std::string dir = MakeTempDir(std::string("GlfwNoDisplay.") + c.name);
    ASSERT_FALSE(dir.empty());
    int status = RunChild({MENU3D_GLFW}, c.env, dir + "/stdout.txt", dir + "/stderr.txt", 30000);
    std::string err = ReadFile(dir + "/stderr.txt");
    EXPECT_EQ(status, 3) << "stderr: " << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(ReadFile(dir + "/stdout.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwNoDisplay, ::testing::ValuesIn(kNoDisplays),
                         [](const ::testing::TestParamInfo<NoDisplayCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

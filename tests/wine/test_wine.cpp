// The Windows build, menu3d.exe, under Wine: its window, the splash and
// menu, keys, and the ways out.
#include <gtest/gtest.h>

#include "wine_screen.h"

namespace {

class WineWindow : public WineScreen {
protected:
    void LaunchExe() { Launch({"wine", MENU3D_WIN_EXE}, WineEnv()); }
};

TEST_F(WineWindow, OpensWithItsTitleAndClientAreaThenShowsTheSplashAndTheMenu)
{
    std::vector<Image> menu = ExpectedMenus({});
    ASSERT_FALSE(menu.empty());
    ASSERT_NO_FATAL_FAILURE(LaunchExe());
    // Wine maps the window as created, 240 x 320 outside, and only then
    // applies the shell's fitting of the client area.
    WindowFacts facts;
    const long long deadline = MonotonicMs() + 15000;
    while (x_->ReadFacts(window_, &facts) && (facts.width != kScreenWidth || facts.height != kScreenHeight) &&
           MonotonicMs() < deadline)
        SleepMs(50);
    EXPECT_EQ(facts.title, kTitle);
    // Without a window manager the titled X window is the client area; the
    // outer window at the screen's corner puts it just inside the frame and
    // caption.
    EXPECT_EQ(facts.width, kScreenWidth);
    EXPECT_EQ(facts.height, kScreenHeight);
    EXPECT_TRUE(facts.x >= 0 && facts.x <= 10 && facts.y >= 0 && facts.y <= 40)
        << "client area at " << facts.x << "," << facts.y << ", not at the top-left corner";
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    WaitForMenu(menu[0], "at start");
}

// The window procedure passes the virtual-key codes on; keys with Alt held
// are system keys and a keypad digit has a code of its own, so neither acts.
TEST_F(WineWindow, KeysReachTheScene)
{
    ASSERT_NO_FATAL_FAILURE(LaunchExe());
    PlayScript({{"Right", "Right"}, {"KP_1", "KP1"}, {"alt+Left", ""}, {"1", "1"}});
}

enum class Quit { Escape, CloseRequest };

struct QuitCase {
    const char *name;
    bool inSplash;
    Quit quit;
};
void PrintTo(const QuitCase &c, std::ostream *out) { *out << c.name; }

const QuitCase kQuits[] = {
    {"EscapeInTheSplash", true, Quit::Escape},
    {"CloseRequestInTheMenu", false, Quit::CloseRequest},
};

class WineQuit : public WineWindow, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(WineQuit, EndsWithStatusOne)
{
    const QuitCase &c = GetParam();
    std::vector<Image> menu = ExpectedMenus({});
    ASSERT_FALSE(menu.empty());
    ASSERT_NO_FATAL_FAILURE(LaunchExe());
    if (c.inSplash)
        ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    else
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menu[0], "at start"));
    if (c.quit == Quit::Escape)
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"})) << "xdotool failed";
    else
        ASSERT_TRUE(x_->SendCloseRequest(window_)) << "the window is gone before the request";
    // Wine takes a few seconds from the quit to the process's end without a
    // window manager.
    EXPECT_EQ(WaitForExit(30000), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, WineQuit, ::testing::ValuesIn(kQuits),
                         [](const ::testing::TestParamInfo<QuitCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

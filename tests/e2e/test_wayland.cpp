// The desktop program on a Wayland desktop: GLFW as Debian builds it talks
// X11, so it runs through the desktop's XWayland. Weston on its headless
// backend stands for the desktop, with a window manager of its own.
//
// NOTE: XWayland on Weston's headless backend has no input devices and ends
// on synthetic input (xdotool), so the keys are the Xvfb tests' part; here
// the window, its pictures and the close request that the compositor's
// close button sends.
#include <gtest/gtest.h>

#include "screen.h"
#include "window_names.h"

namespace {

class WaylandDesktop : public ScreenTest {
protected:
    WaylandDesktop() { backend_ = XBackend::WestonXWayland; }
};

TEST_F(WaylandDesktop, RunsThroughXWayland)
{
    std::vector<Image> menu = ExpectedMenus({});
    ASSERT_FALSE(menu.empty());
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    EXPECT_EQ(facts.className, MENU3D_WINDOW_CLASS);
    EXPECT_EQ(facts.width, kScreenWidth);
    EXPECT_EQ(facts.height, kScreenHeight);
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menu[0], "at start"));
    ASSERT_TRUE(x_->SendCloseRequest(window_));
    EXPECT_EQ(WaitForExit(15000), 1);
}

}  // namespace

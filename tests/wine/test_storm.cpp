// menu3d.exe under Wine: storms of keys typed at full speed and window
// faults, as for menu3d, with fewer keys. Without Alt and F10: Windows hands
// them to the default window procedure, where Alt+F4 closes the window and
// Alt or F10 alone opens the system menu's keyboard mode, which takes the
// keys that follow (Escape among them) as the system defines.
#include <unistd.h>

#include <gtest/gtest.h>

#include "screen.h"

namespace {

std::vector<std::string> WineEnv()
{
    return {"WINEPREFIX=" MENU3D_WINEPREFIX, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"};
}

const std::vector<std::string> kExe = {"wine", MENU3D_WIN_EXE};

// Wine takes a few seconds from the quit to the process's end without a
// window manager.
const int kExitMs = 30000;

// Each case runs a wineserver of its own for the shared WINEPREFIX, in the
// foreground and ending with its last client, so that it is stopped by its
// id and Wine's processes talk to this case's X server.
class WineScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(access(MENU3D_WIN_EXE, R_OK), 0) << "no Windows build at " MENU3D_WIN_EXE;
        ASSERT_EQ(access(MENU3D_WINEPREFIX "/system.reg", R_OK), 0)
            << "no WINEPREFIX at " MENU3D_WINEPREFIX "; run these tests through ctest";
        ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
        route_ = KeyRoute::Click;
        systemKeys_ = false;
        ASSERT_TRUE(StartChild({"wineserver", "-f", "-p0"}, WineEnv(), "",
                               dir_ + "/wineserver.log", &wineserver_))
            << "could not start wineserver";
    }

    void TearDown() override
    {
        SaveFailurePicture();
        StopProgram();
        if (wineserver_.pid > 0 && !WaitChild(&wineserver_, 20000, nullptr)) {
            ADD_FAILURE() << "wineserver still running 20 s after the program ended";
            KillChild(&wineserver_);
        }
        StopServer();
    }

    Child wineserver_;
};

class WineKeyStorm : public WineScreen, public ::testing::WithParamInterface<StormPlan> {};

const StormPlan kStorms[] = {
    {"Bursts", 21, 250, 2, 2},
};

TEST_P(WineKeyStorm, LivesThroughItAndEndsOnEscape)
{
    StormThenEscape(kExe, WineEnv(), GetParam(), kExitMs);
}

INSTANTIATE_TEST_SUITE_P(Storms, WineKeyStorm, ::testing::ValuesIn(kStorms),
                         [](const ::testing::TestParamInfo<StormPlan> &info) {
                             return std::string(info.param.name);
                         });

class WineWindowFault : public WineScreen, public ::testing::WithParamInterface<FaultCase> {};

const FaultCase kFaults[] = {
    {"CloseRequestInTheSplashAfterABurst", FaultMoment::Splash, 250, Fault::CloseRequest},
    {"CloseRequestMidScroll", FaultMoment::Scroll, 0, Fault::CloseRequest},
    {"EscapeHeldInTheSplash", FaultMoment::Splash, 0, Fault::EscapeHeld},
    {"EscapeHeldMidScroll", FaultMoment::Scroll, 0, Fault::EscapeHeld},
};

TEST_P(WineWindowFault, EndsWithStatusOne)
{
    FaultThenExit(kExe, WineEnv(), GetParam(), kExitMs);
}

INSTANTIATE_TEST_SUITE_P(Faults, WineWindowFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// menu3d.exe under Wine: storms of keys typed at full speed and window
// faults, as for menu3d, with fewer keys. Without Alt and F10: Windows hands
// them to the default window procedure, where Alt+F4 closes the window and
// Alt or F10 alone opens the system menu's keyboard mode, which takes the
// keys that follow (Escape among them) as the system defines.
#include <gtest/gtest.h>

#include "wine_screen.h"

namespace {

const std::vector<std::string> kExe = {"wine", MENU3D_WIN_EXE};

// Wine takes a few seconds from the quit to the process's end without a
// window manager.
const int kExitMs = 30000;

class WineStormScreen : public WineScreen {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WineScreen::SetUp());
        systemKeys_ = false;
    }
};

class WineKeyStorm : public WineStormScreen, public ::testing::WithParamInterface<StormPlan> {};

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

class WineWindowFault : public WineStormScreen, public ::testing::WithParamInterface<FaultCase> {};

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

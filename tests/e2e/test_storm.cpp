// menu3d under storms of keys typed at full speed and window faults: a close
// request or a held Escape at awkward moments. It must not crash, must keep
// drawing, and must end with status 1.
#include <gtest/gtest.h>

#include "screen.h"

namespace {

class GlfwKeyStorm : public ScreenTest, public ::testing::WithParamInterface<StormPlan> {};

// Thousands of keys each: small bursts leave the program many short gaps to
// draw in, large ones a few long floods.
const StormPlan kStorms[] = {
    {"SmallBursts", 11, 250, 6, 8},
    {"LargeBursts", 12, 1000, 2, 2},
};

TEST_P(GlfwKeyStorm, LivesThroughItAndEndsOnEscape)
{
    StormThenEscape({MENU3D_GLFW}, {}, GetParam(), 15000);
}

INSTANTIATE_TEST_SUITE_P(Storms, GlfwKeyStorm, ::testing::ValuesIn(kStorms),
                         [](const ::testing::TestParamInfo<StormPlan> &info) {
                             return std::string(info.param.name);
                         });

class GlfwWindowFault : public ScreenTest, public ::testing::WithParamInterface<FaultCase> {};

const FaultCase kFaults[] = {
    {"CloseRequestInTheSplashAfterABurst", FaultMoment::Splash, 500, Fault::CloseRequest},
    {"CloseRequestMidScroll", FaultMoment::Scroll, 0, Fault::CloseRequest},
    {"EscapeHeldInTheSplash", FaultMoment::Splash, 0, Fault::EscapeHeld},
    {"EscapeHeldMidScroll", FaultMoment::Scroll, 0, Fault::EscapeHeld},
};

TEST_P(GlfwWindowFault, EndsWithStatusOne)
{
    FaultThenExit({MENU3D_GLFW}, {}, GetParam(), 15000);
}

INSTANTIATE_TEST_SUITE_P(Faults, GlfwWindowFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace

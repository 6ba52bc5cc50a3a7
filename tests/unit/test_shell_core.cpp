// The shell core's gesture rules, fed raw events as a shell's layer feeds
// them (pointer ids, window coordinates, wheel units), against the real
// scene at rest on item 4: what each sequence selects once the column has
// come to rest. The GLFW shell's own events are covered end to end (e2e);
// these are the rules every shell shares, the page's finger ids and wheel
// units included.
#include <vector>

#include "picture.h"
#include "pointer.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

// Icon centres at rest on item 4, from the layout: place 1 is item 2,
// place 2 item 3; the model's window has no icon.
const double kPlace1X = 29, kPlace1Y = 44, kPlace2Y = 121;
const double kOffX = 150, kOffY = 200;

enum Kind { kDown, kUp, kCancel, kWheel };
struct Event {
    Kind kind;
    int id;          // the pointer's (kDown, kUp, kCancel)
    double x, y;     // window coordinates; for kWheel: x the amount, y its unit
};
Event Down(int id, double x, double y) { return {kDown, id, x, y}; }
Event Up(int id, double x, double y) { return {kUp, id, x, y}; }
Event Cancel(int id) { return {kCancel, id, 0, 0}; }
Event Wheel(double amount, WheelUnit unit) { return {kWheel, 0, amount, (double)unit}; }

struct GestureCase {
    const char *name;
    std::vector<Event> events;
    uint32_t item;  // selected once the column rests
};
void PrintTo(const GestureCase &c, std::ostream *out) { *out << c.name; }

// Each case leaves no press down and no part of a notch behind, as they
// run one after the other in one process as well as one to a process.
const GestureCase kGestures[] = {
    {"ClickOnAnIcon", {Down(0, kPlace1X, kPlace1Y), Up(0, kPlace1X, kPlace1Y)}, 2},
    {"SmallSlipStaysAClick", {Down(0, kPlace1X, kPlace1Y), Up(0, kPlace1X + 3, kPlace1Y + 6)}, 2},
    {"ReleasedOffTheIcon", {Down(0, kPlace1X, kPlace1Y), Up(0, kOffX, kPlace1Y)}, 4},
    {"PressedOffReleasedOnAnIcon", {Down(0, kOffX, kPlace1Y), Up(0, kPlace1X, kPlace1Y)}, 4},
    {"SwipeUpIsTheNext", {Down(0, kOffX, kOffY), Up(0, kOffX, kOffY - 24)}, 5},
    {"SwipeDownIsThePrevious", {Down(0, kPlace1X, kPlace1Y), Up(0, kPlace1X, kPlace2Y)}, 3},
    {"ShortOfASwipe", {Down(0, kOffX, kOffY), Up(0, kOffX, kOffY - 23)}, 4},
    {"MostlySidewaysIsNoSwipe", {Down(0, kOffX - 40, kOffY), Up(0, kOffX + 40, kOffY - 30)}, 4},
    {"SecondFingerIsNotFollowed",
     {Down(7, kPlace1X, kPlace1Y), Down(8, kOffX, kOffY), Up(8, kOffX, kOffY - 50),
      Up(7, kPlace1X, kPlace1Y)},
     2},
    {"CancelledPressSelectsNothing", {Down(3, kPlace1X, kPlace1Y), Cancel(3), Up(3, kPlace1X, kPlace1Y)}, 4},
    {"NotchAwayIsThePrevious", {Wheel(1, kWheelNotches)}, 3},
    {"PixelsAddUpToANotch", {Wheel(-60, kWheelPixels), Wheel(-60, kWheelPixels), Wheel(20, kWheelPixels)}, 5},
    {"ThreeLinesAreANotch", {Wheel(-3, kWheelLines)}, 5},
    {"LessThanANotchDoesNothing", {Wheel(-0.6, kWheelNotches), Wheel(0.6, kWheelNotches)}, 4},
};

class ShellGestures : public SceneTest, public ::testing::WithParamInterface<GestureCase> {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGL();
        StartPicture(1);
        SetPointerScale(1, 1);
        while (!bUIStart || uWait <= 249)
            Frame();
    }
};

TEST_P(ShellGestures, SelectWhatTheRulesSay)
{
    ASSERT_EQ(SelIcon, 4u);
    for (const Event &e : GetParam().events) {
        switch (e.kind) {
        case kDown: PointerDown(e.id, e.x, e.y); break;
        case kUp: PointerUp(e.id, e.x, e.y); break;
        case kCancel: PointerCancel(e.id); break;
        case kWheel: PointerWheel(e.x, (WheelUnit)(int)e.y); break;
        }
    }
    for (int guard = 0; guard < 200 && (guard < 5 || bIconUp || bIconDown); guard++)
        Frame();
    EXPECT_EQ(bIconUp + bIconDown, 0u) << "still scrolling";
    EXPECT_EQ(SelIcon, GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Rules, ShellGestures, ::testing::ValuesIn(kGestures),
                         [](const ::testing::TestParamInfo<GestureCase> &info) {
                             return std::string(info.param.name);
                         });

// The pointer goes through the picture's transform: with the picture at
// zoom 2, centred in a 600 x 700 framebuffer on a window system that scales
// windows by 2 (300 x 350 units), the icon at place 1 lies at
// ((60 + 2 * 29) / 2, (30 + 2 * 44) / 2) units.
class ShellPicture : public SceneTest {};

TEST_F(ShellPicture, PointerFollowsTheZoomAndTheWindowSystemsScale)
{
    InitGL();
    StartPicture(1);
    EXPECT_TRUE(FitPictureTo(600, 700, 300, 350));
    EXPECT_EQ(PictureZoom(), 2);
    while (!bUIStart || uWait <= 249)
        Frame();
    double x, y;
    WindowToScreen(59, 74, &x, &y);
    EXPECT_DOUBLE_EQ(x, (118 + 0.5 - 60) / 2);
    EXPECT_DOUBLE_EQ(y, (148 + 0.5 - 30) / 2);
    PointerDown(0, 59, 74);
    PointerUp(0, 59, 74);
    for (int guard = 0; guard < 200 && (guard < 5 || bIconUp || bIconDown); guard++)
        Frame();
    EXPECT_EQ(SelIcon, 2u);
    // The next case in this process draws into the plain 240 x 320 again.
    PlacePicture(1, 0, 0, kScreenHeight);
    SetPointerScale(1, 1);
}

}  // namespace

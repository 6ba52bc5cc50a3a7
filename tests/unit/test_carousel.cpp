// The carousel's logic: key map, ring shifts, the halving speed law, keys
// dropped during a scroll, and the invariants after every frame.
#include <string.h>

#include <vector>

#include "carousel_check.h"
#include "headless.h"
#include "scene.h"
#include "scene_fixture.h"
#include "window_names.h"

namespace {

CarouselState Snapshot()
{
    CarouselState s = {SelIcon, TopIcon, BotIcon, TopCnt, BotCnt, {},
                       IconPos, TempPos, bIconUp, bIconDown};
    for (int i = 0; i < 6; i++)
        s.CurPos[i] = CurPos[i];
    return s;
}

class CarouselTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGL();
    }
    void ToMenu()
    {
        while (!bUIStart)
            Frame();
    }
    bool Scrolling() const { return bIconUp != 0 || bIconDown != 0; }
    // Plays frames until the scroll ends; returns SelIcon as each frame drew it.
    std::vector<uint32_t> PlayScroll()
    {
        std::vector<uint32_t> shown;
        for (int guard = 0; Scrolling() && guard < 100; guard++) {
            shown.push_back(SelIcon);
            Frame();
            std::string problem = CarouselProblem(Snapshot(), 0.01);
            EXPECT_EQ(problem, "") << "after frame " << shown.size();
        }
        return shown;
    }
    void Select(uint32_t item)
    {
        KeyControl(kVk0 + item);
        PlayScroll();
        ASSERT_EQ(SelIcon, item);
    }
};

// Run lengths of the selection over a scroll's frames.
std::vector<std::pair<uint32_t, int>> Runs(const std::vector<uint32_t> &shown)
{
    std::vector<std::pair<uint32_t, int>> runs;
    for (uint32_t s : shown) {
        if (runs.empty() || runs.back().first != s)
            runs.push_back({s, 0});
        runs.back().second++;
    }
    return runs;
}

}  // namespace

// The Win32 shell hands the scene wParam unchanged and draws a fixed
// 240 x 320 client area, so the names the other shells, the recorder and the
// tests use must hold Windows' key codes and that size.
TEST(AppNames, HoldWindowsKeyCodesAndTheScreensSize)
{
    const struct {
        long long named, value;
    } names[] = {
        {kVkEscape, 0x1B}, {kVkLeft, 0x25},       {kVkUp, 0x26},          {kVkRight, 0x27},
        {kVkDown, 0x28},   {kVk0, 0x30},          {kVkNumpad0, 0x60},     {kScreenWidth, 240},
        {kScreenHeight, 320},
    };
    for (const auto &n : names)
        EXPECT_EQ(n.named, n.value);
    // Messages spell the limit through the macro: its value, not its name.
    EXPECT_EQ(MENU3D_TEXT(MENU3D_MAX_ZOOM), std::to_string(kMaxZoom));
}

// Every shell's window, the desktop entry and the window tests take the
// class and title from one header; they are the demo's own and never change.
TEST(AppNames, NameTheWindowsClassAndTitle)
{
    EXPECT_STREQ(MENU3D_WINDOW_CLASS, "OGLNUMOXU");
    EXPECT_STREQ(MENU3D_WINDOW_TITLE, "New MOXU *PLOV*");
}

TEST_F(CarouselTest, StartsWithItemFourSelectedAtRest)
{
    EXPECT_EQ(CarouselProblem(Snapshot(), 1e-6), "");
    EXPECT_EQ(SelIcon, 4u);
    EXPECT_EQ(TopIcon, 1u);
    EXPECT_EQ(BotIcon, 6u);
}

TEST_F(CarouselTest, ArrowsWrapAcrossTheSeamAndKeepTheirDirection)
{
    ToMenu();
    struct Case {
        uint32_t from, key, to;
        int rowShift;  // change of the top row: +1 for an up-step
    } cases[] = {
        {6, kVkDown, 1, +1}, {6, kVkRight, 1, +1}, {1, kVkUp, 6, -1}, {1, kVkLeft, 6, -1},
        {3, kVkDown, 4, +1}, {3, kVkLeft, 2, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key));
        Select(c.from);
        long long top = BotCnt + 1;
        float pos = IconPos;
        KeyControl(c.key);
        EXPECT_EQ(SelIcon, c.to) << "the selection changes at the key";
        std::vector<uint32_t> shown = PlayScroll();
        EXPECT_EQ(shown.size(), 16u);
        EXPECT_EQ(SelIcon, c.to);
        EXPECT_EQ(BotCnt + 1, top + c.rowShift);
        EXPECT_NEAR(IconPos - pos, 1.6 * c.rowShift, 1e-4);
    }
}

TEST_F(CarouselTest, DigitsJumpThroughTheItemsBetweenWithTheHalvingSpeedLaw)
{
    ToMenu();
    const size_t framesForSteps[] = {0, 16, 24, 28, 30, 31};
    for (uint32_t from = 1; from <= 6; from++) {
        for (uint32_t digit = 1; digit <= 6; digit++) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(digit));
            Select(from);
            int steps = (int)digit - (int)from;
            int n = steps < 0 ? -steps : steps;
            KeyControl(kVk0 + digit);
            EXPECT_EQ(bIconUp, (uint32_t)(steps > 0 ? n : 0));
            EXPECT_EQ(bIconDown, (uint32_t)(steps < 0 ? n : 0));
            std::vector<uint32_t> shown = PlayScroll();
            EXPECT_EQ(shown.size(), framesForSteps[n]);
            // Each item passed is named for its step's frames: 1, 2, 4, 8,
            // then the target for the final 16.
            auto runs = Runs(shown);
            ASSERT_EQ(runs.size(), (size_t)n);
            for (int k = 1; k <= n; k++) {
                EXPECT_EQ(runs[k - 1].first, from + (steps > 0 ? k : -k));
                EXPECT_EQ(runs[k - 1].second, 16 >> (n - k));
            }
            EXPECT_EQ(SelIcon, digit);
        }
    }
}

TEST_F(CarouselTest, KeysDuringAScrollAreDropped)
{
    ToMenu();
    Select(1);
    KeyControl(kVk0 + 6);  // five up-steps to item 6
    std::vector<uint32_t> shown;
    const uint32_t noise[] = {kVkLeft, kVkUp, kVkRight, kVkDown, kVk0 + 1, kVk0 + 3, kVk0 + 6};
    for (int frame = 0; Scrolling() && frame < 100; frame++) {
        shown.push_back(SelIcon);
        CarouselState before = Snapshot();
        KeyControl(noise[frame % 7]);
        CarouselState after = Snapshot();
        EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << "a key changed a running scroll";
        Frame();
    }
    EXPECT_EQ(shown.size(), 31u);
    EXPECT_EQ(SelIcon, 6u);
    // The next key after the scroll is taken again.
    KeyControl(kVkDown);
    EXPECT_EQ(SelIcon, 1u);
}

TEST_F(CarouselTest, KeysThatDoNothing)
{
    ToMenu();
    CarouselState before = Snapshot();
    std::vector<uint32_t> keys = {kVk0, kVk0 + 7, kVk0 + 8, kVk0 + 9, kVkA, kVkA + 25, kVkReturn,
                                  kVkSpace, kVkF1, kVkOemClear};
    for (uint32_t k = kVkDown + 1; k < kVk0; k++) keys.push_back(k);  // between the arrows and 0
    for (uint32_t k = kVkNumpad0; k <= kVkNumpad0 + 9; k++) keys.push_back(k);
    keys.push_back(kVk0 + 4);  // the digit of the selected item
    for (uint32_t key : keys) {
        KeyControl(key);
        KeyUpControl(key);
        CarouselState after = Snapshot();
        EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << "key 0x" << std::hex << key;
    }
    Frame();
    EXPECT_FALSE(Scrolling());
}

TEST_F(CarouselTest, ScrollStartedInTheSplashRunsFromTheFirstMenuFrame)
{
    for (int i = 0; i < 50; i++)
        Frame();
    KeyControl(kVkDown);
    EXPECT_EQ(SelIcon, 5u) << "taken at once in the splash";
    EXPECT_EQ(bIconUp, 1u);
    KeyControl(kVk0 + 1);
    KeyControl(kVkLeft);
    EXPECT_EQ(SelIcon, 5u) << "later keys are dropped while the step is pending";
    while (true) {
        Frame();
        if (bUIStart)
            break;
        EXPECT_EQ(TempPos, 0.0f) << "the splash does not move the column";
    }
    // The pass that turned the menu on drew the first menu frame: one
    // frame of the step already played.
    EXPECT_NEAR(TempPos, 0.1, 1e-6);
    std::vector<uint32_t> shown = PlayScroll();
    EXPECT_EQ(shown.size(), 15u);
    EXPECT_EQ(SelIcon, 5u);
}

// IconPos is a float, so the rest positions drift from the ideal 1.6 x (T + 1)
// as the column keeps scrolling one way: by under 0.001 units after 100
// steps, by about 0.24 (a sixth of a row) after 1,000. Every step still
// takes its 16 frames and moves the column one row.
TEST_F(CarouselTest, RestPositionsDriftAsFloatSumsDoOverAThousandSteps)
{
    for (uint32_t key : {kVkDown, kVkUp}) {
        SCOPED_TRACE("key 0x" + std::to_string(key));
        ResetScene();
        InitGL();
        int dir = key == kVkDown ? 1 : -1;
        for (int step = 1; step <= 1000; step++) {
            float before = IconPos;
            KeyControl(key);
            int frames = 0;
            // The column moves in SetIcon alone; the rest of the frame
            // would only cost time here.
            for (; Scrolling() && frames < 100; frames++)
                SetIcon();
            ASSERT_EQ(frames, 16) << "step " << step;
            ASSERT_NEAR(IconPos - before, 1.6 * dir, 1e-3) << "step " << step;
            double drift = fabs(IconPos - 1.6 * (double)(BotCnt + 2));
            if (step == 100) {
                EXPECT_LT(drift, 0.001);
            } else if (step == 1000) {
                EXPECT_NEAR(drift, 0.24, 0.01);
            }
        }
        EXPECT_EQ(CarouselProblem(Snapshot(), 0.3), "");
    }
}

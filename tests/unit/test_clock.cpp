// The frame clock and the scene's phases, pass by pass on the virtual clock.
#include <vector>

#include "app.h"
#include "headless.h"
#include "scene.h"
#include "scene_fixture.h"
#include "timeline.h"

TEST_F(SceneTest, TimelineTickByTick)
{
    InitGL();
    for (int k = 1; k <= 400; k++) {
        Pass(1000 + (uint32_t)(k - 1) * 10);
        TickExpectation e = ExpectedTick(k);
        SCOPED_TRACE("tick " + std::to_string(k));
        ASSERT_TRUE(gPass.updated);
        ASSERT_TRUE(gPass.drew);
        ASSERT_EQ(gPass.veil, e.veil);
        ASSERT_EQ(gPass.fadein, e.fadein);
        ASSERT_EQ(uWait, e.uWait);
        ASSERT_EQ(bUIStart, e.bUIStart);
        ASSERT_EQ(rot, (uint32_t)(k % 360));
    }
}

TEST_F(SceneTest, RotWrapsFrom359ToZeroDuringTheSplashToo)
{
    InitGL();
    std::vector<uint32_t> seen;
    for (int k = 1; k <= 725; k++) {
        Pass(50 + (uint32_t)k * 10);
        seen.push_back(rot);
    }
    EXPECT_EQ(seen[0], 1u);                      // advances from the first tick
    EXPECT_EQ(seen[199], 200u);                  // and during the splash
    EXPECT_EQ(seen[358], 359u);
    EXPECT_EQ(seen[359], 0u);                    // never 360
    EXPECT_EQ(seen[360], 1u);
    EXPECT_EQ(seen[719], 0u);
    for (uint32_t r : seen)
        EXPECT_LT(r, 360u);
}

TEST_F(SceneTest, EarlyCallNeitherClearsNorDraws)
{
    InitGL();
    Pass(5000);
    ASSERT_TRUE(gPass.drew);
    // Paint the buffer; a call 9 ms after the tick must leave it untouched.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    Image before = Screen();
    uint32_t waitBefore = uWait, rotBefore = rot;
    Pass(5009);
    EXPECT_FALSE(gPass.updated);
    EXPECT_FALSE(gPass.drew);
    EXPECT_EQ(gPass.veil, 0);
    EXPECT_EQ(uWait, waitBefore);
    EXPECT_EQ(rot, rotBefore);
    Image after = Screen();
    EXPECT_TRUE(after.rgb == before.rgb) << "an early call touched the frame";
    Pass(5010);
    EXPECT_TRUE(gPass.updated);
    EXPECT_TRUE(gPass.drew);
}

TEST_F(SceneTest, LateCallTicksOnceAndReanchors)
{
    InitGL();
    Pass(1000);
    Pass(1035);  // 35 ms late: one tick, not three
    EXPECT_TRUE(gPass.drew);
    EXPECT_EQ(uWait, 2u);
    EXPECT_EQ(rot, 2u);
    Pass(1040);  // 5 ms after the late call: the old 10 ms grid is gone
    EXPECT_FALSE(gPass.updated);
    EXPECT_FALSE(gPass.drew);
    EXPECT_EQ(uWait, 2u);
    Pass(1044);
    EXPECT_FALSE(gPass.updated);
    Pass(1045);  // 10 ms after the late call
    EXPECT_TRUE(gPass.updated);
    EXPECT_TRUE(gPass.drew);
    EXPECT_EQ(uWait, 3u);
}

TEST_F(SceneTest, TickCountWrapCostsNoTick)
{
    InitGL();
    uint32_t ms = 0xFFFFFFFFu - 35;  // wraps between the 4th and 5th pass
    for (int k = 1; k <= 8; k++, ms += 10) {
        Pass(ms);
        SCOPED_TRACE("pass " + std::to_string(k));
        EXPECT_TRUE(gPass.updated);
        EXPECT_TRUE(gPass.drew);
        EXPECT_EQ(uWait, (uint32_t)k);
    }
}

TEST_F(SceneTest, ReferenceOfExactlyZeroReseedsTheClock)
{
    InitGL();
    Pass(0xFFFFFFF6u);  // first tick
    Pass(0);            // ticks at time 0: the stored reference becomes 0
    EXPECT_TRUE(gPass.drew);
    EXPECT_EQ(uWait, 2u);
    // Only 3 ms later, but a reference of 0 reads as a clock not started:
    // it re-seeds and ticks.
    Pass(3);
    EXPECT_TRUE(gPass.updated);
    EXPECT_TRUE(gPass.drew);
    EXPECT_EQ(uWait, 3u);
    Pass(12);  // 9 ms after the re-seeded tick
    EXPECT_FALSE(gPass.updated);
    EXPECT_FALSE(gPass.drew);
    Pass(13);
    EXPECT_TRUE(gPass.drew);
}

TEST_F(SceneTest, ClocksAreIndependent)
{
    InitGL();
    SetVirtualTick(1000);
    UpdateGL();  // only the update clock starts
    EXPECT_TRUE(gPass.updated);
    SetVirtualTick(1005);
    DrawGL();    // the frame clock's first call always ticks
    EXPECT_TRUE(gPass.drew);
    SetVirtualTick(1010);
    UpdateGL();
    EXPECT_TRUE(gPass.updated);
    DrawGL();    // 5 ms after its own tick
    EXPECT_FALSE(gPass.drew);
}

TEST_F(SceneTest, SelectionOutsideTheItemsDrawsNoModel)
{
    InitGL();
    for (int k = 1; k <= 230; k++)
        Pass((uint32_t)k * 10);
    EXPECT_NE(gPass.model, nullptr);
    SelIcon = 7;
    Pass(2310);
    EXPECT_TRUE(gPass.drew);
    EXPECT_EQ(gPass.model, nullptr);
}

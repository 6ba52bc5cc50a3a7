// The pace rule on a simulated loop: passes 10 ms apart, the scene ticking
// at a given rate at the shown zoom and another at zoom 1, as a renderer
// that cannot keep up at the larger zoom would.
#include <gtest/gtest.h>

#include "pace_rule.h"

namespace {

struct Loop {
    PaceRule rule;
    double nowMs = 5000;
    double owed = 0;  // fractions of a tick carried to the next pass
    uint32_t ticks = 0;
    int decisions = 0;
    PaceVerdict verdict = {};
    int drawn = 0;  // the zoom of the last pass

    // Runs passes for seconds; rate(zoom drawn) ticks a second.
    void Run(double seconds, int zoom, double zoomRate, double oneRate, bool inSight = true)
    {
        for (int pass = 0; pass < (int)(seconds * 100); pass++) {
            bool decided = false;
            drawn = PaceDrawZoom(&rule, zoom, inSight, nowMs, ticks, &verdict, &decided);
            decisions += decided;
            owed += (drawn == 1 ? oneRate : zoomRate) / 100.0;
            while (inSight && owed >= 1) {
                ticks++;
                owed -= 1;
            }
            nowMs += 10;
        }
    }
};

struct PaceCase {
    const char *name;
    PaceForce force;
    int zoom;
    double zoomRate, oneRate;  // ticks a second at the zoom and at zoom 1
    int drawnAfter;            // the zoom drawn after 20 s
    PaceChoice choice;         // the zoom's choice by then
    int decisions;
    PaceChoice larger, smaller;  // zoom + 1's and zoom - 1's choice by then
};
inline void PrintTo(const PaceCase &c, std::ostream *out) { *out << c.name; }

const PaceCase kCases[] = {
    {"KeepsItsPace", kPaceDecide, 3, 95, 99, 3, kPaceOpen, 0, kPaceOpen, kPaceOpen},
    {"TooSlowAndZoomOneIsFaster", kPaceDecide, 3, 52, 97, 1, kPaceEnlarged, 1, kPaceEnlarged,
     kPaceOpen},
    {"TooSlowButZoomOneIsNotASixthBetter", kPaceDecide, 3, 85, 98, 3, kPaceSharp, 1, kPaceOpen,
     kPaceSharp},
    {"SlowAtBothZooms", kPaceDecide, 2, 60, 62, 2, kPaceSharp, 1, kPaceOpen, kPaceSharp},
    {"ZoomOneIsNeverEnlarged", kPaceDecide, 1, 40, 40, 1, kPaceSharp, 0, kPaceOpen, kPaceSharp},
    {"AlwaysSharp", kPaceAlwaysSharp, 3, 40, 99, 3, kPaceSharp, 0, kPaceSharp, kPaceSharp},
    {"AlwaysEnlarged", kPaceAlwaysEnlarged, 3, 99, 99, 1, kPaceEnlarged, 0, kPaceEnlarged,
     kPaceEnlarged},
};

class PaceRuleCase : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceRuleCase, DecidesOnTheEvidence)
{
    const PaceCase &c = GetParam();
    Loop loop;
    StartPaceRule(&loop.rule, c.force);
    loop.Run(20, c.zoom, c.zoomRate, c.oneRate);
    EXPECT_EQ(loop.drawn, c.drawnAfter);
    EXPECT_EQ(PaceChoiceAt(&loop.rule, c.zoom), c.choice);
    EXPECT_EQ(loop.decisions, c.decisions);
    if (c.zoom < kMaxZoom) {
        EXPECT_EQ(PaceChoiceAt(&loop.rule, c.zoom + 1), c.larger);
    }
    if (c.zoom > 2) {
        EXPECT_EQ(PaceChoiceAt(&loop.rule, c.zoom - 1), c.smaller);
    }
    if (c.decisions) {
        EXPECT_EQ(loop.verdict.zoom, c.zoom);
        EXPECT_NEAR(loop.verdict.zoomRate, c.zoomRate, 1.5);
        EXPECT_NEAR(loop.verdict.oneRate, c.oneRate, 1.5);
        EXPECT_EQ(loop.verdict.choice, c.choice);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PaceRuleCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PaceCase> &info) {
                             return std::string(info.param.name);
                         });

// A second to settle, three to measure at the zoom, a second to settle and
// three at zoom 1: no decision can come sooner, and it comes soon after.
TEST(PaceRule, TriesZoomOneAfterFourSlowSecondsAndDecidesAfterFourMore)
{
    Loop loop;
    StartPaceRule(&loop.rule, kPaceDecide);
    loop.Run(3.9, 3, 50, 99);
    EXPECT_EQ(loop.drawn, 3) << "tried zoom 1 before three samples";
    loop.Run(0.2, 3, 50, 99);
    EXPECT_EQ(loop.drawn, 1) << "no trial after four slow seconds";
    EXPECT_EQ(loop.decisions, 0);
    loop.Run(3.8, 3, 50, 99);
    EXPECT_EQ(loop.decisions, 0) << "decided before three samples at zoom 1";
    loop.Run(0.4, 3, 50, 99);
    EXPECT_EQ(loop.decisions, 1);
    EXPECT_EQ(loop.drawn, 1);
}

// The evidence counts only while the picture is in sight at one zoom: a
// window put aside or a zoom changing now and then starts it again, and a
// trial ended by a new zoom decides nothing.
TEST(PaceRule, StartsAgainWhenPutAsideOrRezoomed)
{
    Loop loop;
    StartPaceRule(&loop.rule, kPaceDecide);
    for (int i = 0; i < 5; i++) {
        loop.Run(3.5, 3, 50, 99);
        loop.Run(0.5, 3, 50, 99, false);
    }
    EXPECT_EQ(loop.decisions, 0);
    EXPECT_EQ(loop.drawn, 3);

    loop.Run(6, 3, 50, 99);
    EXPECT_EQ(loop.drawn, 1) << "no trial";
    loop.Run(0.5, 2, 50, 99);
    EXPECT_EQ(loop.drawn, 2) << "the trial went on at another zoom";
    loop.Run(3.5, 2, 95, 99);
    EXPECT_EQ(loop.decisions, 0);
    EXPECT_EQ(PaceChoiceAt(&loop.rule, 3), kPaceOpen);
}

// Where the load comes after a long while at the pace, the rule still sees it.
TEST(PaceRule, WatchesOnWhileThePaceHolds)
{
    Loop loop;
    StartPaceRule(&loop.rule, kPaceDecide);
    loop.Run(60, 2, 97, 99);
    EXPECT_EQ(loop.drawn, 2);
    loop.Run(10, 2, 50, 99);
    EXPECT_EQ(loop.decisions, 1);
    EXPECT_EQ(loop.drawn, 1);
}

TEST(PaceRule, ReadsItsSetting)
{
    struct {
        const char *text;
        bool ok;
        PaceForce force;
    } cases[] = {{nullptr, true, kPaceDecide},       {"", true, kPaceDecide},
                 {"sharp", true, kPaceAlwaysSharp}, {"enlarge", true, kPaceAlwaysEnlarged},
                 {"Sharp", false, kPaceDecide},     {"enlarged", false, kPaceDecide}};
    for (const auto &c : cases) {
        PaceForce force = kPaceDecide;
        EXPECT_EQ(ParsePaceForce(c.text, &force), c.ok) << (c.text ? c.text : "null");
        if (c.ok) {
            EXPECT_EQ(force, c.force) << (c.text ? c.text : "null");
        }
    }
}

}  // namespace

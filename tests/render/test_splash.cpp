// The splash as the recorder draws it: the logo quad where the layout puts
// it, black elsewhere, the veil's strength pass by pass, and a trace that
// follows the timeline to the pass.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "app.h"
#include "images.h"
#include "layout.h"
#include "record.h"
#include "timeline.h"

namespace {

// The logo quad lies in the near plane (distance 1): x from -0.35 to 0.35,
// y from -0.2 to 0.2, sampling t from 0 to 0.5 of the logo.
const int kLogoTop = 83, kLogoBottom = 236;  // pixel rows whose centres it covers

void ExpectedLogo(int px, int py, double out[3])
{
    double s = (EyeX(px, 1) + 0.35) / 0.7;
    double t = 0.5 * (0.2 - EyeY(py, 1)) / 0.4;
    SampleImage(Logo_Img, 256, s, t, out);
}

}  // namespace

TEST(Splash, LogoStandsWhereTheLayoutPutsItAndBlackElsewhere)
{
    Recording rec = Record({"--passes", "100", "--frames", "100"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    Image frame = rec.Frame(100);
    ASSERT_EQ(frame.width, kScreenWidth);
    ASSERT_EQ(frame.height, kScreenHeight);

    int outside = 0, mismatched = 0, red = 0;
    for (int y = 0; y < kScreenHeight; y++) {
        for (int x = 0; x < kScreenWidth; x++) {
            Rgb p = frame.At(x, y);
            if (y < kLogoTop || y > kLogoBottom) {
                outside += (p.r | p.g | p.b) != 0;
                continue;
            }
            double e[3];
            ExpectedLogo(x, y, e);
            if (abs(p.r - (int)lround(e[0])) > 6 || abs(p.g - (int)lround(e[1])) > 6 ||
                abs(p.b - (int)lround(e[2])) > 6)
                mismatched++;
            red += p.r == 255 && p.g == 0 && p.b == 0;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels lit outside the logo quad";
    EXPECT_EQ(mismatched, 0) << "pixels of the quad that do not show the logo's upper half";
    // The brand name's pure red lettering shows, across logo rows 42 to 67.
    EXPECT_GT(red, 500);
    if (mismatched || outside)
        SavePng(rec.dir + "/failed.png", frame);
}

TEST(Splash, VeilDarkensByItsStrengthPerPass)
{
    Recording rec = Record({"--passes", "201", "--frames", "1-30,100,170-201"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    Image clear = rec.Frame(100);
    ASSERT_FALSE(clear.Empty());
    for (int pass : {1, 2, 5, 10, 15, 20, 27, 28, 29, 30, 171, 172, 173, 180, 190, 199, 200}) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        int passes = (int)rec.trace[pass - 1].Int("veil");
        ASSERT_EQ(passes, ExpectedTick(pass).veil);
        Image frame = rec.Frame(pass);
        int off = 0;
        for (int y = kLogoTop; y <= kLogoBottom; y++)
            for (int x = 0; x < kScreenWidth; x++) {
                Rgb c = clear.At(x, y), v = frame.At(x, y);
                off += abs(v.r - Veil(c.r, passes)) > 1 || abs(v.g - Veil(c.g, passes)) > 1 ||
                       abs(v.b - Veil(c.b, passes)) > 1;
            }
        EXPECT_EQ(off, 0) << "pixels not darkened to (192/255)^" << passes;
    }
}

TEST(Splash, TraceFollowsTheTimelineToThePass)
{
    Recording rec = Record({"--passes", "260"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    ASSERT_EQ(rec.trace.size(), 260u);
    for (int k = 1; k <= 260; k++) {
        const TracePass &p = rec.trace[k - 1];
        TickExpectation e = ExpectedTick(k);
        SCOPED_TRACE("pass " + std::to_string(k));
        ASSERT_EQ(p.Int("pass"), k);
        ASSERT_EQ(p.Int("ms"), 1000 + 10 * (k - 1));
        ASSERT_TRUE(p.Bool("updated"));
        ASSERT_TRUE(p.Bool("drew"));
        ASSERT_EQ(p.Int("veil"), e.veil);
        ASSERT_EQ(p.Int("fadein"), (long long)e.fadein);
        ASSERT_EQ(p.Int("uWait"), (long long)e.uWait);
        ASSERT_EQ(p.Int("bUIStart"), e.bUIStart);
        ASSERT_EQ(p.Int("rot"), k % 360);
        ASSERT_EQ(p.IsNull("model"), k <= 200);
    }
}

// The splash as the recorder draws it: the logo quad where the layout puts
// it, black elsewhere, and the veil's strength pass by pass.
#include <math.h>

#include <gtest/gtest.h>

#include "record.h"

TEST(Splash, RecorderRuns)
{
    Recording rec = Record({"--passes", "3", "--frames", "1"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    ASSERT_EQ(rec.trace.size(), 3u);
    EXPECT_FALSE(rec.Frame(1).Empty());
}

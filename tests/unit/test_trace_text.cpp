// The trace's text as its readers meet it: the floats the recorder prints
// read back to the same bits, and the tests' reader takes a number the way
// strtof does, not through a double that rounds twice.
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "text.h"
#include "trace.h"

namespace {

uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

TEST(TraceText, FloatsReadBackToTheirBits)
{
    // The column's positions, the edges of the float format, and values
    // whose shortest text has all nine digits. (-0 is printed "-0", an
    // integer to JSON, and reads back as 0, which compares equal.)
    const float kValues[] = {1.6f, -0.3f, 0.0f, 1.2f - 0.4f - 0.4f,
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(), 16777217.0f, 0.1f + 0.2f,
                             1.00000012f, 3.40282e38f, 1e-40f};
    for (float value : kValues) {
        std::string text = FloatText(value);
        SCOPED_TRACE(text);
        std::string error;
        std::vector<TracePass> trace = ParseTrace("{\"IconPos\":" + text + "}\n", &error);
        ASSERT_EQ(trace.size(), 1u) << error;
        EXPECT_EQ(Bits(trace[0].Float("IconPos")), Bits(value));
        EXPECT_EQ(Bits(strtof(text.c_str(), NULL)), Bits(value));
        EXPECT_LE(text.size(), 15u) << "not the shortest text";
    }
}

TEST(TraceText, ANumberIsReadAsStrtofReadsIt)
{
    // Just above the midpoint between 1 and the next float: as a double it
    // rounds to the midpoint, which then rounds to 1.
    const char *kText = "1.00000005960464477539063";
    ASSERT_NE(Bits((float)strtod(kText, NULL)), Bits(strtof(kText, NULL)));
    std::string error;
    std::vector<TracePass> trace =
        ParseTrace(std::string("{\"TempPos\":") + kText + ",\"CurPos\":[0,1,2,3,4,5]}\n", &error);
    ASSERT_EQ(trace.size(), 1u) << error;
    EXPECT_EQ(Bits(trace[0].Float("TempPos")), Bits(strtof(kText, NULL)));
    EXPECT_EQ(trace[0].Ints("CurPos"), (std::vector<long long>{0, 1, 2, 3, 4, 5}));
}

TEST(TraceText, AMalformedLineStopsTheReadAndSaysWhere)
{
    const char *kLines[] = {"{\"pass\":1,}", "{\"pass\":1", "[1,2]", "{\"pass\":1}{", "pass"};
    for (const char *line : kLines) {
        SCOPED_TRACE(line);
        std::string error;
        std::vector<TracePass> trace =
            ParseTrace(std::string("{\"pass\":1,\"ms\":4294967295}\n") + line + "\n", &error);
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(trace[0].Int("ms"), 4294967295LL);
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

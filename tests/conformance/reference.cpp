// The recorder's frames of the conformance states, made once per test run
// for the shells' cases (the group's setup test), and checked to be the
// states they stand for.
#include <stdlib.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>

#include "conformance.h"
#include "process.h"
#include "record.h"

TEST(ConformanceReference, RecordsTheStatesTheShellsAreSetBeside)
{
    Recording rec = Record(ReferenceArgs(), "conformance-recording");
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    ASSERT_EQ(rec.trace.size(), (size_t)kReferencePasses);
    auto pass = [&](int p) -> const TracePass & { return rec.trace[p - 1]; };
    auto atRest = [&](int p) { return pass(p).Int("bIconUp") + pass(p).Int("bIconDown") == 0; };

    EXPECT_EQ(pass(kSplashPass).Int("bUIStart"), 0);
    EXPECT_EQ(pass(kSplashPass).Int("veil"), 0) << "the logo is not unveiled";

    // A whole turn on item 4, past the menu's fade-in.
    std::set<long long> rots;
    for (int p = kTurnFirst; p <= kTurnLast; p++) {
        EXPECT_EQ(pass(p).Int("SelIcon"), 4) << "pass " << p;
        EXPECT_TRUE(atRest(p) && pass(p).Int("veil") == 0) << "pass " << p;
        rots.insert(pass(p).Int("rot"));
    }
    EXPECT_EQ(rots.size(), 360u) << "the turn misses spin angles";
    // The model window holds everything that turns.
    Image first = rec.Frame(kTurnFirst);
    int turned = 0;
    for (int p = kTurnFirst + 1; p <= kTurnLast; p++) {
        Image frame = rec.Frame(p);
        EXPECT_TRUE(Compare(frame, first, kModelWindow, true).Same())
            << "pass " << p << " differs from pass " << kTurnFirst << " outside the "
            << kModelWindow.name;
        turned += !Compare(frame, first, kModelWindow).Same();
    }
    EXPECT_EQ(turned, kTurnLast - kTurnFirst) << "the model does not turn in its window";

    // The scroll runs from its key on and has ended by the last frame kept.
    EXPECT_FALSE(atRest(kScrollFirst));
    EXPECT_TRUE(atRest(kScrollLast));
    EXPECT_EQ(pass(kScrollLast).Int("SelIcon"), 1);
    for (const RestState &rest : kRests) {
        EXPECT_EQ(pass(rest.framePass).Int("SelIcon"), rest.item) << "pass " << rest.framePass;
        EXPECT_TRUE(atRest(rest.framePass)) << "pass " << rest.framePass;
    }

    // Put in place whole, for the shells' cases to read.
    const std::string dir = MENU3D_CONFORMANCE_REFERENCE;
    ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    ASSERT_EQ(rename(rec.dir.c_str(), dir.c_str()), 0) << "cannot move " << rec.dir << " to "
                                                       << dir;
}

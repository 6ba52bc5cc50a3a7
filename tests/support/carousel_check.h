// The carousel's invariants, checked on a snapshot of its state (from the
// scene in this process or from a trace line).
#ifndef MENU3D_TEST_CAROUSEL_CHECK_H
#define MENU3D_TEST_CAROUSEL_CHECK_H

#include <math.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "trace.h"

struct CarouselState {
    long long SelIcon, TopIcon, BotIcon, TopCnt, BotCnt;
    long long CurPos[6];
    float IconPos, TempPos;
    long long bIconUp, bIconDown;
};

// Item n steps after item (cyclic in 1 to 6).
inline long long ItemAfter(long long item, long long n)
{
    return ((item - 1 + n) % 6 + 6) % 6 + 1;
}

// "" if every invariant holds, else what broke. restTolerance bounds the
// drift of IconPos from its ideal rest value.
inline std::string CarouselProblem(const CarouselState &s, double restTolerance)
{
    long long top = s.BotCnt + 1;
    if (s.TopCnt - 1 != top + 5)
        return "the six rows are not consecutive";
    for (long long place = 0; place < 6; place++) {
        long long item = ItemAfter(s.TopIcon, place);
        if (s.CurPos[item - 1] != top + place)
            return "item " + std::to_string(item) + " is not on row " + std::to_string(top + place);
    }
    if (s.BotIcon != ItemAfter(s.TopIcon, 5))
        return "BotIcon is not the item before TopIcon";
    if (s.SelIcon != ItemAfter(s.TopIcon, 3))
        return "SelIcon is not the fourth item from the top";
    if (s.bIconUp != 0 && s.bIconDown != 0)
        return "both step counts are set";
    if (s.bIconUp > 5 || s.bIconDown > 5 || s.bIconUp < 0 || s.bIconDown < 0)
        return "a step count is out of 0 to 5";
    if (s.bIconUp == 0 && s.bIconDown == 0) {
        if (s.TempPos != 0.0f)
            return "TempPos is not 0 at rest";
        if (fabs(s.IconPos - 1.6 * (double)(top + 1)) > restTolerance)
            return "IconPos " + std::to_string(s.IconPos) + " is off its rest position";
    } else if (fabs(s.TempPos) >= 1.6) {
        return "TempPos ran past a whole row";
    }
    return "";
}

// The carousel's fields of a recorder trace line.
inline CarouselState CarouselFromTrace(const TracePass &p)
{
    CarouselState s = {p.Int("SelIcon"), p.Int("TopIcon"), p.Int("BotIcon"), p.Int("TopCnt"),
                       p.Int("BotCnt"), {}, p.Float("IconPos"), p.Float("TempPos"),
                       p.Int("bIconUp"), p.Int("bIconDown")};
    std::vector<long long> rows = p.Ints("CurPos");
    for (size_t i = 0; i < 6 && i < rows.size(); i++)
        s.CurPos[i] = rows[i];
    return s;
}

#endif

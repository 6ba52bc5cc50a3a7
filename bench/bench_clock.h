// The bench programs' clock: monotonic, in ns, so that a frame of a fraction
// of a millisecond still has digits to compare.
#ifndef MENU3D_BENCH_CLOCK_H
#define MENU3D_BENCH_CLOCK_H

#include <errno.h>
#include <time.h>

inline long long NowNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// An absolute deadline, so that the intervals it ends do not drift by the
// work done between them.
inline void SleepUntilNs(long long when)
{
    struct timespec ts = {(time_t)(when / 1000000000LL), (long)(when % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) == EINTR) {
    }
}

#endif

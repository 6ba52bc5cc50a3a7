// The one monotonic clock behind the portable shells' tick count, the
// tests' bounded waits and the benchmarks' timings: std::chrono's steady
// clock, which never steps with the wall clock.
#ifndef MENU3D_MONOTONIC_H
#define MENU3D_MONOTONIC_H

#include <chrono>
#include <thread>

inline long long MonotonicNs()
{
    return (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline long long MonotonicMs()
{
    return MonotonicNs() / 1000000;
}

// Sleeps until a point of the same clock: intervals that end at absolute
// deadlines do not drift by the work done between them.
inline void SleepUntilNs(long long when)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(when))));
}

#endif

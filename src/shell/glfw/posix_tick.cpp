// The millisecond tick count on POSIX: a monotonic clock truncated to 32
// bits, so it wraps as the Windows tick count does.
#include <time.h>

#include "app.h"

uint32_t TickCount()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

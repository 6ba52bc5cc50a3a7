// The millisecond tick count on POSIX: the monotonic clock truncated to 32
// bits, so it wraps as the Windows tick count does.
#include "app.h"
#include "monotonic.h"

uint32_t TickCount()
{
    return (uint32_t)(unsigned long long)MonotonicMs();
}

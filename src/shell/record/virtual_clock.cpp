// The virtual clock: headless programs set the time before every pass.
#include "app.h"
#include "headless.h"

static uint32_t virtualTick;  // what TickCount() reports, in ms

void SetVirtualTick(uint32_t ms)
{
    virtualTick = ms;
}

uint32_t TickCount()
{
    return virtualTick;
}

// Pointer and touch input: the key codes that clicks, wheel notches and
// swipes send. The icon under a point is the scene's to find (IconAtPoint).
#include "pointer.h"

#include "app.h"

uint32_t PointerSelect(double x, double y)
{
    uint32_t item = IconAtPoint(x, y);
    if (item != 0)
        KeyControl(kVk0 + item);
    return item;
}

void PointerStep(int steps)
{
    for (; steps < 0; steps++)
        KeyControl(kVkUp);  // the previous item
    for (; steps > 0; steps--)
        KeyControl(kVkDown);  // the next item
}

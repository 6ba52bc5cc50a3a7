#include "pointer.h"

#include <math.h>

#include "app.h"
#include "picture.h"

// Screen pixels a drag must travel, mostly vertically, to be a swipe.
const double kSwipeMin = 24;
// What a wheel's other units make one notch: a browser's 100 pixels or
// 3 lines, as its own pages scroll.
const double kPixelsPerNotch = 100, kLinesPerNotch = 3;

// The press being followed: its pointer and where it went down, in the
// screen's pixels.
static bool pressed;
static int pressId;
static double pressX, pressY;
// Wheel turned but not yet stepped, in notches.
static double notches;

void PointerDown(int id, double windowX, double windowY)
{
    if (pressed && id != pressId)
        return;
    pressed = true;
    pressId = id;
    WindowToScreen(windowX, windowY, &pressX, &pressY);
}

uint32_t PointerUp(int id, double windowX, double windowY)
{
    if (!pressed || id != pressId)
        return 0;
    pressed = false;
    double x, y;
    WindowToScreen(windowX, windowY, &x, &y);
    double dx = x - pressX, dy = y - pressY;
    if (fabs(dy) >= kSwipeMin && fabs(dy) > 2 * fabs(dx)) {
        PointerStep(dy < 0 ? 1 : -1);
        return 0;
    }
    if (IconAtPoint(pressX, pressY) == IconAtPoint(x, y))
        return PointerSelect(x, y);
    return 0;
}

void PointerCancel(int id)
{
    if (pressed && id == pressId)
        pressed = false;
}

bool PointerOverIcon(double windowX, double windowY)
{
    double x, y;
    WindowToScreen(windowX, windowY, &x, &y);
    SceneState state;
    ReadSceneState(&state);
    return state.bUIStart != 0 && IconAtPoint(x, y) != 0;
}

void PointerWheel(double amount, WheelUnit unit)
{
    notches += unit == kWheelPixels ? amount / kPixelsPerNotch
               : unit == kWheelLines ? amount / kLinesPerNotch
                                     : amount;
    while (notches >= 1) {
        PointerStep(-1);  // away from the user: the previous item, as Up
        notches -= 1;
    }
    while (notches <= -1) {
        PointerStep(1);
        notches += 1;
    }
}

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

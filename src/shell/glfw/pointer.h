// Pointer and touch input for the portable shells, turned into the key codes
// the scene already takes: a click or tap on an icon of the column is that
// item's digit key, a wheel notch or a swipe is an Up or Down arrow. The
// scene then treats them exactly as keys (dropped during a scroll).
#ifndef MENU3D_POINTER_H
#define MENU3D_POINTER_H

#include <stdint.h>

// A click or tap at (x, y) of the screen, in its pixels: the digit key of
// the icon there (IconAtPoint, app.h), if any, goes to the scene. Returns
// that item, or 0.
uint32_t PointerSelect(double x, double y);

// Steps the selection as the arrows do: steps < 0 as Up (previous item),
// steps > 0 as Down (next item), one key per step.
void PointerStep(int steps);

#endif

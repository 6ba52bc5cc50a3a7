// Pointer and touch input for the portable shells, turned into the key codes
// the scene already takes: a click or tap on an icon of the column is that
// item's digit key, a wheel notch or a swipe is an Up or Down arrow. The
// scene then treats them exactly as keys (dropped during a scroll).
#ifndef MENU3D_POINTER_H
#define MENU3D_POINTER_H

#include <stdint.h>

// The item (1 to 6) whose icon covers the point of the 240 x 320 screen at
// (x, y), in pixels from its left and top edges (fractions allowed), or 0
// where no icon is. Follows the column as the scene draws it this frame,
// the enlarged selected icon included; reads the scene's state, draws nothing.
uint32_t IconAtPoint(double x, double y);

// A click or tap at (x, y) of the 240 x 320 screen: the digit key of the
// icon there, if any, goes to the scene. Returns that item, or 0.
uint32_t PointerSelect(double x, double y);

// Steps the selection as the arrows do: steps < 0 as Up (previous item),
// steps > 0 as Down (next item), one key per step.
void PointerStep(int steps);

#endif

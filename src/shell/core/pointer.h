// Pointer and touch input for the portable shells, turned into the key codes
// the scene already takes: a click or tap on an icon of the column is that
// item's digit key, a wheel notch or a swipe is an Up or Down arrow. The
// scene then treats them exactly as keys (dropped during a scroll).
//
// The gesture rules live here alone. A shell passes its raw events in
// window coordinates (picture.h maps them to the screen): the primary
// button's or a finger's press and release, the wheel's turn. A second
// pointer that goes down while one is down is not followed.
#ifndef MENU3D_POINTER_H
#define MENU3D_POINTER_H

#include <stdint.h>

// A press (primary button, pen or finger) of pointer id at a point of the
// window; its release or its loss (the window system took it away). A
// press and its release on the same icon select it, as a button does; a
// drag that is mostly vertical and long enough is a swipe and steps the
// column its way (upwards moves it up, to the next item). Returns from the
// release: the item selected (1 to 6), 0 for none.
void PointerDown(int id, double windowX, double windowY);
uint32_t PointerUp(int id, double windowX, double windowY);
void PointerCancel(int id);

// Whether the point of the window is over an icon of the menu (not the
// splash): where a shell shows the hand, as over a link.
bool PointerOverIcon(double windowX, double windowY);

// The unit a wheel reports its turn in: notches (clicks of a mouse wheel),
// lines or pixels (a touchpad's or a browser's smooth scrolling), numbered
// as a browser's deltaMode is, whose pages count as notches here.
enum WheelUnit { kWheelPixels = 0, kWheelLines = 1, kWheelNotches = 2 };

// The wheel turned by amount, positive away from the user (up): one step
// per notch, up the previous item as Up; fractions add up to notches.
void PointerWheel(double amount, WheelUnit unit);

// A click or tap at (x, y) of the screen, in its pixels: the digit key of
// the icon there (IconAtPoint, app.h), if any, goes to the scene. Returns
// that item, or 0.
uint32_t PointerSelect(double x, double y);

// Steps the selection as the arrows do: steps < 0 as Up (previous item),
// steps > 0 as Down (next item), one key per step.
void PointerStep(int steps);

#endif

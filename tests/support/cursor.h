// The pointer's shape as the screen shows it (the XFixes extension), so
// that a test sees which cursor a program shows where.
#ifndef MENU3D_TEST_CURSOR_H
#define MENU3D_TEST_CURSOR_H

#include <vector>

#include "xserver.h"

// The cursor's picture now: width, height, hot spot, then its ARGB pixels;
// empty if the server cannot tell.
std::vector<unsigned long> CursorPicture(XServer *x);

// The picture of the X cursor font's hand (hand2, what GLFW shows for its
// hand cursor), read over a window of the test's own that shows it; the
// pointer is left where it was.
std::vector<unsigned long> HandCursorPicture(XServer *x);

#endif

// What menu3d-bench asks of its private X server beyond what the tests do:
// has anything been presented at the window's place yet, and which window
// is the program's. Xlib stays out of this header.
#ifndef MENU3D_BENCH_X11_H
#define MENU3D_BENCH_X11_H

#include "xserver.h"

// Whether any pixel of the screen's top-left 240 x 320 (where both windows
// are placed) is not black.
bool ScreenLit(XServer *x);

// The first viewable child of the root window, 0 if none: the programs set
// different titles, and each run's server shows only the one program.
XWindowId ViewableWindow(XServer *x);

#endif

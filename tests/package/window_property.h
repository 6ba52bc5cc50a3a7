// The one window property the package tests read that the X server fixture
// does not. Xlib stays out of the header, as in xserver.h.
#ifndef MENU3D_WINDOW_PROPERTY_H
#define MENU3D_WINDOW_PROPERTY_H

#include <vector>

#include "xserver.h"

// The window's _NET_WM_ICON: width, height, then width x height ARGB
// values, once per size; empty if it has none.
std::vector<unsigned long> WindowIcon(struct _XDisplay *display, XWindowId window);

// WindowIcon once the window has one (it follows the window's mapping by a
// moment), waiting at most ms; empty if none came.
std::vector<unsigned long> WaitForWindowIcon(struct _XDisplay *display, XWindowId window, int ms);

#endif

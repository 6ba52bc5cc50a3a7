// Whether the window is covered, as the X server says: VisibilityNotify
// with VisibilityFullyObscured when other windows hide all of it. A
// covered window shows nothing, so the shell rests as when iconified.
//
// GLFW reads its own connection's events and drops this one, so a
// connection of our own selects it on GLFW's window (each client has its
// own event mask on a window); the shell looks at it on every pass, and
// every 100 ms while it rests.
//
// Where it holds: X11 without a compositing manager. A compositing manager
// redirects windows off screen and the server then reports every mapped
// window unobscured, so there the window draws as when visible; likewise
// under XWayland, and GLFW 3.3's own Wayland build has neither this nor
// frame callbacks.
#ifndef MENU3D_X11_COVER_H
#define MENU3D_X11_COVER_H

#include <GLFW/glfw3.h>

// Starts watching; false (and the window counts as never covered) where
// the window is not an X11 one or the server cannot be reached again.
bool WatchWindowCover(GLFWwindow *window);

// Takes the visibility events come so far, without waiting, and returns
// whether the window is fully obscured.
bool WindowCovered();

void StopWatchingCover();

#endif

// What menu3d-bench asks of its private X server beyond what the tests do:
// has anything been presented at the window's place yet, which window is
// the program's, and how many frames it presents. Xlib stays out of this
// header.
#ifndef MENU3D_BENCH_X11_H
#define MENU3D_BENCH_X11_H

#include "xserver.h"

// Whether any pixel of the screen's top-left 240 x 320 (where both windows
// are placed) is not black.
bool ScreenLit(XServer *x);

// The first viewable child of the root window, 0 if none: the programs set
// different titles, and each run's server shows only the one program.
XWindowId ViewableWindow(XServer *x);

// The frames a window presents, counted through the X server's DAMAGE
// extension: on Xvfb the GL driver presents a frame by putting one image
// into the window, which the server reports as one damaged rectangle. The
// scene presents a frame on every tick and only then, so these are its
// ticks. Nothing is asked of the program itself.
struct FrameCounter {
    unsigned long damage = 0;  // the server's Damage object, 0 for none
    int notify = -1;           // the DamageNotify event's type
};
// Starts counting; false if the server has no DAMAGE extension.
bool StartCountingFrames(XServer *x, XWindowId window, FrameCounter *counter);
// The frames reported since the start or the last call, after a round trip
// that takes in every report the server has sent.
long TakeFrames(XServer *x, FrameCounter *counter);
void StopCountingFrames(XServer *x, FrameCounter *counter);

// Maps a plain window of the given size at the screen's top-left corner,
// above every other (no window manager runs on the bench's servers), and
// waits for the server to have done it; 0 on failure.
XWindowId MapCover(XServer *x, int width, int height);
void UnmapCover(XServer *x, XWindowId cover);

#endif

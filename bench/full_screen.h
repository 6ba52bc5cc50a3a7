// Full screen's pace on the software rasteriser: menu3d opens a zoom-1
// window on a 1920 x 1080 screen and rests; then F11 takes it to full
// screen, where it draws at the screen's zoom (3). llvmpipe reads its thread
// count once, when the window's context loads it, so the count the shell
// sets then is the count full screen draws with. The runs set the shell's
// own count (sized for the screen's zoom) beside the count for zoom 1
// alone: the ticks a second in the window and in full screen, and what the
// extra threads cost at rest in the window. The runs themselves are desktop
// runs (desktop_runs.cpp); this part presses F11 and reports.
#ifndef MENU3D_BENCH_FULL_SCREEN_H
#define MENU3D_BENCH_FULL_SCREEN_H

#include <string>

#include "desktop_runs.h"
#include "xserver.h"

const int kPaceScreenWidth = 1920, kPaceScreenHeight = 1080;
// Full screen is measured from this long after the window takes the
// screen's size: its first frames at the new size are not its pace.
const long long kFullScreenSettleNs = 500000000LL;

// LP_NUM_THREADS as the shell would set it for a zoom-1 window on a screen
// no larger than that zoom.
std::string ZoomOneThreadsEnv();

// Presses F11 in the window and waits, bounded, until it has the screen's
// size; *filled is the clock then. False with *error if it never does.
bool PressFullScreen(XServer *x, XWindowId window, int width, int height, long long *filled,
                     std::string *error);

// The table of the pace runs and the note on their spreads.
std::string PaceTable(const Desktop &d);
std::string PaceNotes(const Desktop &d);

#endif

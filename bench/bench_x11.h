// A private X server for menu3d-bench and what the runner asks of it: has
// anything been presented at the window's place yet, which window is the
// program's, and a close request. Xlib stays out of this header.
#ifndef MENU3D_BENCH_X11_H
#define MENU3D_BENCH_X11_H

#include <sys/types.h>

#include <string>

struct BenchX {
    pid_t pid = -1;
    std::string name;  // ":N"
    struct _XDisplay *display = nullptr;
};

// Starts Xvfb on a display number of its own choosing (-displayfd), with a
// black root window, and connects to it. On failure returns false with the
// reason in *error; the server, if started, is stopped.
bool StartX(const std::string &logPath, BenchX *x, std::string *error);
void StopX(BenchX *x);

// Whether any pixel of the screen's top-left 240 x 320 (where both windows
// are placed) is not black.
bool ScreenLit(BenchX *x);

// The first viewable child of the root window, 0 if none.
unsigned long ViewableWindow(BenchX *x);

// What a window manager sends for the close button.
bool SendCloseRequest(BenchX *x, unsigned long window);

#endif

// The desktop runs: menu3d and menu3d-baseline-glfw in turns, each on a
// fresh private Xvfb, watched from outside through the X server (the first
// lit pixel) and /proc (CPU time, peak resident memory, rendering threads);
// menu3d with each zoom's floor thread count beside its own choice; and
// full screen's pace (full_screen.cpp).
#ifndef MENU3D_BENCH_DESKTOP_RUNS_H
#define MENU3D_BENCH_DESKTOP_RUNS_H

#include <string>
#include <vector>

#include "bench_options.h"
#include "thread_search.h"

struct DesktopRun {
    bool ok = false;
    std::string error;
    double startupMs = -1;
    double splashCpu = -1, menuCpu = -1, serverCpu = -1;  // ms of CPU per s
    double hwmKb = -1, maxrssKb = -1;
    double threads = -1;  // llvmpipe's rendering threads at rest
    // Full screen's pace: presented frames (ticks) a second at rest in the
    // window and in full screen after F11, and the CPU there.
    double windowTicks = -1, fullTicks = -1, fullCpu = -1;
    // Whether full screen was drawn at zoom 1 and enlarged, as --verbose
    // said (1) or not (0); -1 where not asked.
    double enlarged = -1;
    // A window at rest, then covered by another: the CPU there.
    double coveredCpu = -1;
    int status = -1;
};

// The desktop's programs, each run in turns with the others of its group.
enum DesktopSet {
    kDemo,             // menu3d as a user starts it
    kBaseline,         // menu3d-baseline-glfw
    kDemoCold,         // menu3d, its first run with an empty shader cache
    kBaselineCold,     // the baseline likewise
    kFloor1,           // menu3d with the floor's thread count at zoom 1
    kRest2,            // menu3d at zoom 2, the menu at rest only
    kFloor2,
    kMesa1,            // with llvmpipe's own count (--mesa-threads)
    kMesa2,
    kPaceScreen,       // a zoom-1 window on a large screen, then F11: the
    kPaceTwo,          // shell's count, and two threads set by hand
    kRestSmall,        // a zoom-1 window at rest on 1024 x 768: the shell's
    kRestSmallTwo,     // count, and two threads
    kPaceBusy,         // kPaceScreen beside a busy loop, and the same always
    kPaceBusySharp,    // drawn at the whole zoom (MENU3D_PACE=sharp)
    kCover,            // a zoom-1 window at rest, then covered by another
    kDesktopSets
};
// Their names in logs and notes.
extern const char *const kSetTags[kDesktopSets];

struct Desktop {
    std::vector<DesktopRun> runs[kDesktopSets];
};

void MeasureDesktop(const BenchOptions &o, const std::string &dir, const Floors &floors,
                    Desktop *d);

// A figure of the runs that went well and have it.
std::vector<double> Field(const std::vector<DesktopRun> &runs, double DesktopRun::*field);

#endif

// Full screen's pace and the CPU at rest on the software rasteriser.
// menu3d sizes llvmpipe's threads for the zoom it opens at (two for a
// zoom-1 window), and where a larger zoom later cannot keep the demo's pace
// it draws at zoom 1 and enlarges it, as its pace rule finds. These runs
// put that side by side: a zoom-1 window on a 1920 x 1080 screen, at rest,
// then F11 (full screen at zoom 3), quiet and beside a busy loop; the CPU
// at rest in a zoom-1 window on 1024 x 768 and on 1920 x 1080 against two
// threads set by hand; and a window covered by another against the same
// window in sight. The runs themselves are desktop runs (desktop_runs.cpp);
// this part presses F11, covers, loads the machine and reports.
#ifndef MENU3D_BENCH_FULL_SCREEN_H
#define MENU3D_BENCH_FULL_SCREEN_H

#include <string>
#include <vector>

#include "desktop_runs.h"
#include "process.h"
#include "xserver.h"

const int kPaceScreenWidth = 1920, kPaceScreenHeight = 1080;
const int kRestScreenWidth = 1024, kRestScreenHeight = 768;
// Full screen is measured from this long after the window takes the
// screen's size (beside the busy loop, after the pace rule's decision):
// its first frames at the new size are not its pace.
const long long kFullScreenSettleNs = 500000000LL;
// A covered window is measured from this long after the cover is mapped:
// the last frames in flight.
const long long kCoverSettleNs = 300000000LL;

// LP_NUM_THREADS=2 (fewer on a machine with fewer CPUs).
std::string TwoThreadsEnv();

// One busy loop (a shell spinning) pinned to the same two CPUs as the
// program it loads, so that the program meets a loaded machine however
// many CPUs the bench machine has; stopped by its process id when it goes.
class BusyLoop {
public:
    BusyLoop() = default;
    BusyLoop(const BusyLoop &) = delete;
    BusyLoop &operator=(const BusyLoop &) = delete;
    ~BusyLoop();
    bool Start(const std::string &log);
    // The command line that runs argv on the loop's CPUs.
    std::vector<std::string> Pinned(const std::vector<std::string> &argv) const;
    // The CPUs, as taskset lists them ("0,1").
    static std::string Cpus();

private:
    Child child_;
    bool started_ = false;
};

// Waits, bounded (12 s: the rule needs 8 at least), for the pace rule's
// decision in the program's --verbose log; whether it chose to enlarge.
bool WaitForPaceDecision(const std::string &log);

// Presses F11 in the window and waits, bounded, until it has the screen's
// size; *filled is the clock then. False with *error if it never does.
bool PressFullScreen(XServer *x, XWindowId window, int width, int height, long long *filled,
                     std::string *error);

// The tables of these runs and the notes on their spreads.
std::string PaceTable(const Desktop &d);
std::string PaceNotes(const Desktop &d);

#endif

// The scene's frames in the shell's window (menu3d-bench-window), and the
// search for the floor: the fewest llvmpipe rendering threads that keep
// every frame inside the 10 ms tick, at zoom 1 and 2. The start-up's phases
// come from the same program.
#ifndef MENU3D_BENCH_THREAD_SEARCH_H
#define MENU3D_BENCH_THREAD_SEARCH_H

#include <map>
#include <string>
#include <vector>

#include "bench_options.h"

// One run of menu3d-bench-window: its slowest frame after the first (the
// first is the driver's first use, a start-up cost) and which pass it was.
struct WindowRun {
    bool ok = false;
    int threads = -1;  // rendering threads the program found running
    double firstMs = -1, worstMs = -1;
    long worstPass = 0;
    std::string startup;  // its start-up phases
    double phases[3] = {-1, -1, -1};  // ms: glfwInit, window and context, InitGL
};

// The slowest frames of the runs that went well.
std::vector<double> Worst(const std::vector<WindowRun> &runs);

// The frames of one zoom: the thread counts tried on the way to the floor,
// then the floor and the shell's own choice in turns.
struct ZoomFrames {
    std::map<int, std::vector<WindowRun>> tried;  // by LP_NUM_THREADS
    std::vector<WindowRun> shell, floorRuns;
    int floor = -1;       // the floor's LP_NUM_THREADS
    bool inside = false;  // whether the floor keeps every frame inside the tick
    std::string error;
};

struct Floors {
    ZoomFrames zoom[3];  // zoom 1 and 2
    std::string Env(int z) const { return "LP_NUM_THREADS=" + std::to_string(zoom[z].floor); }
};

// The floor at a zoom: the fewest rendering threads whose slowest frame
// (the median over the runs of each run's slowest) is inside the tick, or,
// if no count up to one per CPU is, the count with the fastest.
void MeasureZoomFrames(const BenchOptions &o, const std::string &dir, int zoom, ZoomFrames *z);

// The start-up's phases in the scene's window, with the shader cache kept
// from earlier runs and with an empty one, in turns.
struct StartPhases {
    std::vector<WindowRun> warm, cold;
    std::string error;
};
void MeasureStartPhases(const BenchOptions &o, const std::string &dir, StartPhases *p);

#endif

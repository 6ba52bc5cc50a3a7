// The headless rounds: menu3d-bench-frames and menu3d-baseline-egl in
// turns, a fresh process each, their timed passes sorted into the rows of
// the headless table.
#ifndef MENU3D_BENCH_HEADLESS_ROUNDS_H
#define MENU3D_BENCH_HEADLESS_ROUNDS_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_options.h"

// The rows of the headless table. Each baseline figure is taken from the
// baseline's frames at the same pass numbers, so that a first frame meets a
// first frame and a frame at rest a frame at rest.
enum FrameRow { kSplashRest, kMenuRest, kSplashFirst, kSplashLast, kMenuFirst, kFrameRows };
extern const char *const kFrameRowNames[kFrameRows];

struct Frames {
    std::vector<double> scene[kFrameRows];  // ms
    std::set<long> passes[kFrameRows];
    std::map<long, std::vector<double>> baseline;  // ms, by pass
    std::string renderer;
    int failures = 0;
    std::string error;

    std::vector<double> Baseline(int row) const;
};

// One timed pass as the frame programs print it: "PASS PHASE VEIL NS",
// the phase s for the splash, m for the menu, b for a baseline.
struct PassLine {
    long pass = 0;
    char phase = 0;
    int veil = 0;
    double ms = 0;
};
bool ParsePassLine(const std::string &line, PassLine *p);

// The rounds, their logs in dir.
Frames MeasureFrames(const BenchOptions &o, const std::string &dir);

#endif

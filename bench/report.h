// The benchmark's report: the tables of figures beside their baselines and
// floors, then notes on the machine, the spreads and what went wrong.
#ifndef MENU3D_BENCH_REPORT_H
#define MENU3D_BENCH_REPORT_H

#include <string>

#include "bench_options.h"
#include "desktop_runs.h"
#include "headless_rounds.h"
#include "thread_search.h"

struct Measured {
    Frames frames;
    Floors floors;
    StartPhases phases;
    Desktop desktop;
    std::string loadBefore, loadAfter;  // the load average on either side
};

std::string Report(const BenchOptions &o, const Measured &m);

// Whether every run went well, so that its logs need not be kept.
bool AllWell(const Measured &m);

#endif

// What a menu3d-bench run measures and how long, from its command line.
#ifndef MENU3D_BENCH_OPTIONS_H
#define MENU3D_BENCH_OPTIONS_H

#include <string>

struct BenchOptions {
    int rounds = 30;   // headless rounds, each a fresh scene and a fresh baseline
    int passes = 400;  // passes per headless round
    int runs = 3;      // full desktop runs of each program
    int starts = 10;   // desktop runs that time only the start-up
    int seconds = 4;   // the menu's CPU interval in a desktop run
    int sweep = 3;     // window runs per thread count and zoom
    bool mesaThreads = false;
    bool quick = false;  // a smoke run: the fewest runs and rows
    bool desktop = true;
    std::string out;
};

// The rendering threads of one CPU each, llvmpipe's own choice.
int Cpus();

#endif

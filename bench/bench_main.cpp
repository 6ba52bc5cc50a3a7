// menu3d-bench: the demo's costs, each measured in the same run beside a
// baseline that opens the same kind of context and window and only clears
// and presents, and reported as a ratio to it. A shared machine's noise
// moves both alike, so the ratios hold where the raw figures drift.
//
// The parts: the headless rounds (headless_rounds.cpp), the search for
// each zoom's floor thread count and the start-up's phases in the scene's
// window (thread_search.cpp), the desktop runs under private Xvfb servers
// (desktop_runs.cpp) with full screen's pace among them (full_screen.cpp),
// and the report (report.cpp) over the statistics of stats.cpp.
//
// Benchmarks report; whatever goes wrong is printed in the table and the
// exit status stays 0 (2 only for a bad command line).
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_cli.h"
#include "process.h"
#include "report.h"

int Cpus()
{
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : 1;
}

static std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string first;
    return in >> first ? first : std::string("?");
}

int main(int argc, char **argv)
{
    BenchOptions o;
    CLI::App app("menu3d-bench: the demo's costs beside baselines that only clear and present\n"
                 "example: menu3d-bench --rounds 60 --runs 5 --out bench.md",
                 "menu3d-bench");
    auto positive = CLI::Range(1, 1000000);
    app.add_option("--rounds", o.rounds, "headless rounds, each a fresh scene process and a fresh "
                                         "baseline")->check(positive)->capture_default_str();
    app.add_option("--passes", o.passes, "passes per headless round (400: splash, fade-in, 175 at "
                                         "rest)")->check(positive)->capture_default_str();
    app.add_option("--runs", o.runs, "desktop runs of each program, each on a fresh Xvfb")
        ->check(positive)->capture_default_str();
    app.add_option("--starts", o.starts, "further desktop runs of each program that only time "
                                         "the start-up")->check(positive)->capture_default_str();
    app.add_option("--seconds", o.seconds, "length of the menu's CPU interval in each desktop run")
        ->check(positive)->capture_default_str();
    app.add_option("--sweep", o.sweep, "runs of the scene in a window per thread count and zoom")
        ->check(positive)->capture_default_str();
    app.add_flag("--mesa-threads", o.mesaThreads,
                 "also run menu3d at rest with llvmpipe's own thread count (one per CPU)");
    bool &quick = o.quick;
    app.add_flag("--quick", quick, "a smoke run: --rounds 2 --runs 1 --starts 1 --seconds 1 "
                                   "--sweep 1");
    bool noDesktop = false;
    app.add_flag("--no-desktop", noDesktop, "skip the figures taken under Xvfb");
    app.add_option("--out", o.out, "also write the table to FILE")->type_name("FILE");
    ParseOrExit(app, argc, argv);
    if (quick)
        o.rounds = 2, o.runs = 1, o.starts = 1, o.seconds = 1, o.sweep = 1;
    o.desktop = !noDesktop;
    if (o.passes < 226)
        fprintf(stderr, "menu3d-bench: with fewer than 226 passes the menu never rests\n");
    // Each child has a process group of its own, out of an interrupt's
    // reach; an interrupted run must not leave them running.
    KillChildrenOnSignals();

    // Logs of the children, kept for a look when something failed.
    std::string dir = (std::filesystem::temp_directory_path() / "menu3d-bench.XXXXXX").string();
    if (!mkdtemp(&dir[0])) {
        fprintf(stderr, "menu3d-bench: cannot create %s\n", dir.c_str());
        return 0;
    }

    Measured m;
    m.loadBefore = LoadAverage();
    m.frames = MeasureFrames(o, dir);
    if (o.desktop) {
        for (int zoom = 1; zoom <= 2; zoom++)
            MeasureZoomFrames(o, dir, zoom, &m.floors.zoom[zoom]);
        MeasureStartPhases(o, dir, &m.phases);
        MeasureDesktop(o, dir, m.floors, &m.desktop);
    }
    m.loadAfter = LoadAverage();

    std::string text = Report(o, m);
    fputs(text.c_str(), stdout);
    if (!o.out.empty()) {
        std::ofstream out(o.out);
        out << text;
        out.close();
        if (!out)
            fprintf(stderr, "menu3d-bench: cannot write '%s'\n", o.out.c_str());
    }
    if (!AllWell(m)) {
        fprintf(stderr, "menu3d-bench: logs kept in %s\n", dir.c_str());
        return 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (ec)
        fprintf(stderr, "menu3d-bench: could not remove %s: %s\n", dir.c_str(), ec.message().c_str());
    return 0;
}

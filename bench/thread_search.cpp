/*
 * Runs the window program under a virtual X server and boils each run down to a WindowRun.
 * MeasureZoomFrames probes the shell's own thread count, searches up or down from it for the
 * floor, then runs the floor and the shell's choice in turns for the figures reported.
 * MeasureStartPhases uses the same RunWindow for one-pass runs with a kept or an empty shader
 * cache. A failed run stays in its list with ok false, and Worst leaves it out.
 */
#include "thread_search.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app.h"
#include "headless_rounds.h"
#include "stats.h"
#include "xserver.h"

namespace fs = std::filesystem;

static const double kTickMs = 10;  // the scene's tick: a frame must be done within it
static const long kWindowPasses = 230;  // the splash, the fade-in and the menu's first rest frames

std::vector<double> Worst(const std::vector<WindowRun> &runs)
{
    std::vector<double> v;
    for (const WindowRun &run : runs)
        if (run.ok)
            v.push_back(run.worstMs);
    return v;
}

static WindowRun RunWindow(XServer *x, int zoom, const std::string &lp, const std::string &log,
                           long passes = kWindowPasses, const std::string &cache = "")
{
    WindowRun run;
    int status = -1;
    std::vector<std::string> env = {x->Env(), "LP_NUM_THREADS=" + lp};
    if (!cache.empty())
        env.push_back("MESA_SHADER_CACHE_DIR=" + cache);
    std::string out = RunChildCapture(
        {MENU3D_BENCH_WINDOW, "--zoom", std::to_string(zoom), "--passes", std::to_string(passes)},
        env, log, 120000, &status);
    if (status != 0)
        return run;
    std::istringstream in(out);
    std::string line;
    long seen = 0;
    while (std::getline(in, line)) {
        if (sscanf(line.c_str(), "# threads %d", &run.threads) == 1)
            continue;
        if (line.compare(0, 13, "# start-up ms") == 0) {
            run.startup = line.substr(15);
            sscanf(line.c_str(), "# start-up ms: glfwInit %lf, window and context %lf, InitGL %lf",
                   &run.phases[0], &run.phases[1], &run.phases[2]);
            continue;
        }
        PassLine p;
        if (!ParsePassLine(line, &p))
            continue;
        seen++;
        // worstMs starts at -1, so pass 2 sets it first, and a run of one pass leaves it at -1.
        if (p.pass == 1) {
            run.firstMs = p.ms;
        } else if (p.ms > run.worstMs) {
            run.worstMs = p.ms;
            run.worstPass = p.pass;
        }
    }
    // A run cut short may have missed its slowest frame, so it counts only if as many passes were
    // read as were asked for.
    run.ok = seen == passes;
    return run;
}

void MeasureZoomFrames(const BenchOptions &o, const std::string &dir, int zoom, ZoomFrames *z)
{
    std::string xdir = dir + "/xvfb-window-zoom" + std::to_string(zoom);
    std::error_code ec;
    fs::create_directories(xdir, ec);
    XServer x(xdir, std::max(640, kScreenWidth * zoom), std::max(480, kScreenHeight * zoom));
    if (!x.Ok()) {
        z->error = x.Error();
        return;
    }
    std::string log = dir + "/window-zoom" + std::to_string(zoom) + ".log";
    // The shell's own count is where the search starts: from there down
    // while the frames stay inside the tick, or up until they are. The
    // slowest frame falls as threads are added, so this finds the fewest
    // with few runs where the shell's choice is close.
    WindowRun probe = RunWindow(&x, zoom, "", log);
    if (!probe.ok) {
        z->error = "menu3d-bench-window failed; see " + log;
        return;
    }
    // One thread per CPU and the probe's count join the fixed steps, then the list is sorted and
    // rid of duplicates. With 8 CPUs and a probe of 5 it is 0, 1, 2, 3, 4, 5, 6, 8.
    std::vector<int> counts;
    for (int t : {0, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64})
        if (t < Cpus() && t != probe.threads)
            counts.push_back(t);
    counts.push_back(Cpus());
    counts.push_back(probe.threads);
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    auto inside = [&](int t) {
        std::vector<WindowRun> &runs = z->tried[t];
        for (int r = 0; r < o.sweep; r++)
            runs.push_back(RunWindow(&x, zoom, std::to_string(t), log));
        double worst = Median(Worst(runs));
        if (isatty(2))
            fprintf(stderr, "\rframes in a window, zoom %d: %d threads, %.1f ms  ", zoom, t, worst);
        // If each run at this count failed, worst is -1, which must not pass for a fast frame.
        return worst >= 0 && worst < kTickMs;
    };
    int start = (int)(std::find(counts.begin(), counts.end(), probe.threads) - counts.begin());
    // Going down ends at the first count that is too slow: from 3, if 2 is inside and 1 is not,
    // the floor is 2 and 0 is not tried.
    if (inside(counts[start])) {
        z->inside = true;
        z->floor = counts[start];
        for (int i = start - 1; i >= 0 && inside(counts[i]); i--)
            z->floor = counts[i];
    } else {
        for (size_t i = start + 1; i < counts.size() && !z->inside; i++)
            if (inside(counts[i])) {
                z->inside = true;
                z->floor = counts[i];
            }
    }
    if (!z->inside) {
        double best = -1;
        // The map goes from the fewest threads up and the comparison is strict, so a tie goes to
        // the smaller count. floor stays at -1 only if no run at any count tried went well.
        for (const auto &tried : z->tried) {
            double worst = Median(Worst(tried.second));
            if (worst >= 0 && (best < 0 || worst < best)) {
                best = worst;
                z->floor = tried.first;
            }
        }
    }
    if (z->floor < 0) {
        z->error = "menu3d-bench-window failed; see " + log;
        return;
    }
    // The floor and the shell's choice are compared on new runs, because the search made its runs
    // one count after another, not in turns. Round 0 starts with the shell's choice, round 1 with
    // the floor.
    for (int r = 0; r < o.sweep; r++) {
        for (int k = 0; k < 2; k++) {
            bool floor = (k == 0) == (r % 2 == 1);
            // "" removes the variable, so that the shell's own choice applies.
            (floor ? z->floorRuns : z->shell)
                .push_back(RunWindow(&x, zoom, floor ? std::to_string(z->floor) : "", log));
        }
    }
    fprintf(stderr, "%sframes in a window, zoom %d: floor %d threads%s\n", isatty(2) ? "\r" : "",
            zoom, z->floor, z->inside ? "" : " (none inside the tick; the fastest)");
}

void MeasureStartPhases(const BenchOptions &o, const std::string &dir, StartPhases *p)
{
    std::string xdir = dir + "/xvfb-start-phases";
    std::error_code ec;
    fs::create_directories(xdir, ec);
    XServer x(xdir);
    if (!x.Ok()) {
        p->error = x.Error();
        return;
    }
    std::string log = dir + "/start-phases.log";
    for (int r = 0; r < o.starts; r++) {
        for (int k = 0; k < 2; k++) {
            bool cold = (k == 0) == (r % 2 == 1);
            std::string cache;
            if (cold) {
                // Each cold run gets a directory of its own, since one shared between rounds would
                // be filled by the first.
                cache = dir + "/cache-phases-" + std::to_string(r + 1);
                std::error_code ec;
                fs::create_directories(cache, ec);
            }
            WindowRun run = RunWindow(&x, 1, "", log, 1, cache);
            if (!run.ok)
                p->error = "menu3d-bench-window failed; see " + log;
            (cold ? p->cold : p->warm).push_back(run);
        }
    }
}

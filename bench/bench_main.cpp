// menu3d-bench: the demo's costs, each measured in the same run beside a
// baseline that opens the same kind of context and window and only clears
// and presents, and reported as a ratio to it. A shared machine's noise
// moves both alike, so the ratios hold where the raw figures drift.
//
// Headless: menu3d-bench-frames and menu3d-baseline-egl take turns, a fresh
// process each round. Desktop: menu3d and menu3d-baseline-glfw take turns,
// each on a fresh private Xvfb, watched from outside through the X server
// (first lit pixel) and /proc (CPU time, peak resident memory). The CPU at
// rest is also set beside its floor: menu3d itself with the fewest rendering
// threads that keep every frame inside the tick, found with
// menu3d-bench-window at zoom 1 and 2.
//
// Benchmarks report; whatever goes wrong is printed in the table and the
// exit status stays 0 (2 only for a bad command line).
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "monotonic.h"
#include "bench_x11.h"
#include "process.h"
#include "render_threads.h"

static const char kUsage[] =
    "usage: menu3d-bench [options]\n"
    "  --rounds N    headless rounds, each a fresh scene process and a fresh baseline (default 30)\n"
    "  --passes N    passes per headless round (default 400: splash, fade-in, 175 at rest)\n"
    "  --runs N      desktop runs of each program, each on a fresh Xvfb (default 3)\n"
    "  --starts N    further desktop runs of each program that only time the start-up (default 10)\n"
    "  --seconds S   length of the menu's CPU interval in each desktop run (default 4)\n"
    "  --sweep N     runs of the scene in a window per thread count and zoom (default 3)\n"
    "  --mesa-threads  also run menu3d at rest with llvmpipe's own thread count (one per CPU)\n"
    "  --quick       a smoke run: --rounds 2 --runs 1 --starts 1 --seconds 1 --sweep 1\n"
    "  --no-desktop  skip the figures taken under Xvfb\n"
    "  --out FILE    also write the table to FILE\n"
    "  --help        this text\n"
    "example: menu3d-bench --rounds 60 --runs 5 --out bench.md\n";

struct Options {
    int rounds = 30;
    int passes = 400;
    int runs = 3;
    int starts = 10;
    int seconds = 4;
    int sweep = 3;
    bool mesaThreads = false;
    bool desktop = true;
    std::string out;
};

// The first lit pixel of the demo's splash comes with its first frame, and
// its unveiled splash stands from tick 29 to tick 172; the menu is at rest
// from tick 226 on. These offsets from the first frame keep each CPU
// interval inside one of those stretches.
static const long long kSplashFromMs = 400, kSplashToMs = 1600, kMenuFromMs = 3000;

static bool ParsePositive(const char *text, int *value)
{
    char *end = NULL;
    errno = 0;
    long v = strtol(text, &end, 10);
    if (errno || end == text || *end || v <= 0 || v > 1000000)
        return false;
    *value = (int)v;
    return true;
}

// Nearest rank: a figure that some sample actually took.
static double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    size_t rank = (size_t)(q * (double)v.size() + 0.999999);
    rank = std::min(std::max(rank, (size_t)1), v.size());
    return v[rank - 1];
}

static double Median(const std::vector<double> &v)
{
    return Quantile(v, 0.5);
}

static std::string Fixed(double value, int digits, const char *unit);

// "low to high unit" over the runs.
static std::string Spread(const std::vector<double> &v, const char *unit)
{
    if (v.empty())
        return "n/a";
    return Fixed(*std::min_element(v.begin(), v.end()), 1, "") + " to " +
           Fixed(*std::max_element(v.begin(), v.end()), 1, unit);
}

// The rows of the headless table. Each baseline figure is taken from the
// baseline's frames at the same pass numbers, so that a first frame meets a
// first frame and a frame at rest a frame at rest.
enum FrameRow { kSplashRest, kMenuRest, kSplashFirst, kSplashLast, kMenuFirst, kFrameRows };
static const char *const kFrameRowNames[kFrameRows] = {
    "splash, logo unveiled",
    "menu at rest",
    "splash's first frame, 10 veil passes",
    "splash's last frame, 10 veil passes",
    "menu's first frame, 15 veil passes",
};

struct Frames {
    std::vector<double> scene[kFrameRows];  // ms
    std::set<long> passes[kFrameRows];
    std::map<long, std::vector<double>> baseline;  // ms, by pass
    std::string renderer;
    int failures = 0;
    std::string error;

    std::vector<double> Baseline(int row) const
    {
        std::vector<double> v;
        for (long pass : passes[row]) {
            auto it = baseline.find(pass);
            if (it != baseline.end())
                v.insert(v.end(), it->second.begin(), it->second.end());
        }
        return v;
    }
};

static int Classify(long pass, char phase, int veil)
{
    if (phase == 's' && veil == 0)
        return kSplashRest;
    if (phase == 'm' && veil == 0)
        return kMenuRest;  // no keys are sent, so the column never scrolls
    if (phase == 's' && veil == 10)
        return pass == 1 ? kSplashFirst : kSplashLast;
    if (phase == 'm' && veil == 15)
        return kMenuFirst;
    return -1;  // the fades between: fewer veil passes than the rows above
}

// One timed pass as the frame programs print it: "PASS PHASE VEIL NS".
static bool ParsePassLine(const std::string &line, long *pass, char *phase, int *veil, double *ms)
{
    long long ns = 0;
    if (sscanf(line.c_str(), "%ld %c %d %lld", pass, phase, veil, &ns) != 4)
        return false;
    *ms = (double)ns / 1e6;
    return true;
}

static void ParseFrames(const std::string &out, Frames *f, bool baseline)
{
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 11, "# renderer ") == 0) {
            f->renderer = line.substr(11);
            continue;
        }
        long pass = 0;
        char phase = 0;
        int veil = 0;
        double ms = 0;
        if (!ParsePassLine(line, &pass, &phase, &veil, &ms))
            continue;
        if (baseline) {
            f->baseline[pass].push_back(ms);
            continue;
        }
        int row = Classify(pass, phase, veil);
        if (row >= 0) {
            f->scene[row].push_back(ms);
            f->passes[row].insert(pass);
        }
    }
}

static Frames MeasureFrames(const Options &o, const std::string &dir)
{
    Frames f;
    std::string passes = std::to_string(o.passes);
    for (int r = 0; r < o.rounds; r++) {
        // Alternate which goes first, so that neither always meets a cold
        // or a warm machine.
        for (int k = 0; k < 2; k++) {
            bool baseline = (k == 0) == (r % 2 == 1);
            int status = -1;
            std::string err = dir + (baseline ? "/baseline-egl.log" : "/frames.log");
            std::string out = RunChildCapture(
                {baseline ? MENU3D_BASELINE_EGL : MENU3D_BENCH_FRAMES, "--passes", passes}, {}, err,
                300000, &status);
            if (status != 0) {
                f.failures++;
                f.error = std::string(baseline ? "menu3d-baseline-egl" : "menu3d-bench-frames") +
                          " failed; see " + err;
                continue;
            }
            ParseFrames(out, &f, baseline);
        }
        if (isatty(2))
            fprintf(stderr, "\rheadless rounds: %d/%d", r + 1, o.rounds);
    }
    fprintf(stderr, "%sheadless rounds: %d done\n", isatty(2) ? "\r" : "", o.rounds);
    return f;
}

enum { kWidth = 240, kHeight = 320 };  // the screen at zoom 1
static const double kTickMs = 10;  // the scene's tick: a frame must be done within it
static const long kWindowPasses = 230;  // the splash, the fade-in and the menu's first rest frames

// Names of the desktop's program sets in logs and notes, in DesktopSet's order.
static const char *const kSetTags[] = {"menu3d", "baseline-glfw", "menu3d-cold",
                                       "baseline-glfw-cold", "floor-zoom1",
                                       "menu3d-rest-zoom2", "floor-zoom2", "mesa-threads-zoom1",
                                       "mesa-threads-zoom2"};

static int Cpus()
{
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : 1;
}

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
        long pass = 0;
        char phase = 0;
        int veil = 0;
        double ms = 0;
        if (!ParsePassLine(line, &pass, &phase, &veil, &ms))
            continue;
        seen++;
        if (pass == 1) {
            run.firstMs = ms;
        } else if (ms > run.worstMs) {
            run.worstMs = ms;
            run.worstPass = pass;
        }
    }
    run.ok = seen == passes;
    return run;
}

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

static std::vector<double> Worst(const std::vector<WindowRun> &runs)
{
    std::vector<double> v;
    for (const WindowRun &run : runs)
        if (run.ok)
            v.push_back(run.worstMs);
    return v;
}

// The floor at a zoom: the fewest rendering threads whose slowest frame
// (the median over the runs of each run's slowest) is inside the tick, or,
// if no count up to one per CPU is, the count with the fastest.
static void MeasureZoomFrames(const Options &o, const std::string &dir, int zoom, ZoomFrames *z)
{
    std::string xdir = dir + "/xvfb-window-zoom" + std::to_string(zoom);
    mkdir(xdir.c_str(), 0755);
    XServer x(xdir, std::max(640, kWidth * zoom), std::max(480, kHeight * zoom));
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
        return worst >= 0 && worst < kTickMs;
    };
    int start = (int)(std::find(counts.begin(), counts.end(), probe.threads) - counts.begin());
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

struct DesktopRun {
    bool ok = false;
    std::string error;
    double startupMs = -1;
    double splashCpu = -1, menuCpu = -1, serverCpu = -1;  // ms of CPU per s
    double hwmKb = -1, maxrssKb = -1;
    double threads = -1;  // llvmpipe's rendering threads at rest
    int status = -1;
};

static double CpuPerSecond(long long cpu0, long long cpu1, long long wall0, long long wall1)
{
    if (cpu0 < 0 || cpu1 < 0 || wall1 <= wall0)
        return -1;
    return (double)(cpu1 - cpu0) / (double)(wall1 - wall0) * 1000.0;
}

// What a desktop run takes: only the start-up (the window is closed as soon
// as the first frame shows), every figure, or the start-up and the menu's
// CPU at rest.
enum class RunKind { Start, Full, Rest };

// The start-up's phases in the scene's window, with the shader cache kept
// from earlier runs and with an empty one, in turns.
struct StartPhases {
    std::vector<WindowRun> warm, cold;
    std::string error;
};

static void MeasureStartPhases(const Options &o, const std::string &dir, StartPhases *p)
{
    std::string xdir = dir + "/xvfb-start-phases";
    mkdir(xdir.c_str(), 0755);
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
                cache = dir + "/cache-phases-" + std::to_string(r + 1);
                mkdir(cache.c_str(), 0755);
            }
            WindowRun run = RunWindow(&x, 1, "", log, 1, cache);
            if (!run.ok)
                p->error = "menu3d-bench-window failed; see " + log;
            (cold ? p->cold : p->warm).push_back(run);
        }
    }
}

// One program on a desktop: its command line, what it adds to the
// environment, and the zoom its window must have.
struct Program {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    int zoom = 1;
};

static DesktopRun RunDesktop(const Program &program, const Options &o, const std::string &dir,
                             const std::string &tag, RunKind kind)
{
    DesktopRun run;
    std::string xdir = dir + "/xvfb-" + tag;
    mkdir(xdir.c_str(), 0755);
    // A screen at least as large as the window, so that all of it is drawn.
    XServer x(xdir, std::max(640, kWidth * program.zoom),
              std::max(480, kHeight * program.zoom));  // stopped on every way out, after the program
    if (!x.Ok()) {
        run.error = x.Error();
        return run;
    }
    long long deadline = MonotonicNs() + 5000000000LL;
    while (ScreenLit(&x) && MonotonicNs() < deadline)
        usleep(10000);
    if (ScreenLit(&x)) {
        run.error = "the root window of " + x.Name() + " is not black";
        return run;
    }

    std::string log = dir + "/" + tag + ".log";
    ChildOutput output;
    output.outPath = log;
    output.errPath = log;
    output.append = true;
    Child child;
    std::vector<std::string> env = program.env;
    env.push_back(x.Env());
    long long start = MonotonicNs();
    if (!StartChildWith(program.argv, env, output, &child)) {
        run.error = "could not start " + program.argv[0];
        return run;
    }
    pid_t pid = child.pid;
    deadline = start + 30000000000LL;
    while (!ScreenLit(&x)) {
        if (WaitChild(&child, 0, &run.status)) {
            run.error = "it ended before showing a frame (status " + std::to_string(run.status) +
                        "); see " + log;
            break;
        }
        if (MonotonicNs() > deadline) {
            run.error = "no frame within 30 s; see " + log;
            break;
        }
        usleep(1000);
    }
    if (!run.error.empty()) {
        StopChild(&child, 5000);
        return run;
    }
    long long first = MonotonicNs();
    run.startupMs = (double)(first - start) / 1e6;

    XWindowId window = ViewableWindow(&x);
    WindowFacts facts;
    if (program.zoom > 1 && window && x.ReadFacts(window, &facts) &&
        (facts.width != kWidth * program.zoom || facts.height != kHeight * program.zoom)) {
        run.error = program.argv[0] + " opened a " + std::to_string(facts.width) + " x " +
                    std::to_string(facts.height) + " window, not zoom " +
                    std::to_string(program.zoom) + "'s";
        StopChild(&child, 5000);
        return run;
    }

    if (kind == RunKind::Full) {
        SleepUntilNs(first + kSplashFromMs * 1000000LL);
        long long c0 = ProcessCpuNs(pid), w0 = MonotonicNs();
        SleepUntilNs(first + kSplashToMs * 1000000LL);
        long long c1 = ProcessCpuNs(pid), w1 = MonotonicNs();
        run.splashCpu = CpuPerSecond(c0, c1, w0, w1);
    }
    if (kind != RunKind::Start) {
        SleepUntilNs(first + kMenuFromMs * 1000000LL);
        long long c2 = ProcessCpuNs(pid), s2 = ProcessCpuNs(x.Pid()), w2 = MonotonicNs();
        SleepUntilNs(first + (kMenuFromMs + 1000LL * o.seconds) * 1000000LL);
        long long c3 = ProcessCpuNs(pid), s3 = ProcessCpuNs(x.Pid()), w3 = MonotonicNs();
        run.menuCpu = CpuPerSecond(c2, c3, w2, w3);
        run.serverCpu = CpuPerSecond(s2, s3, w2, w3);
        run.hwmKb = (double)ProcessStatusKb(pid, "VmHWM");
        run.threads = RenderingThreads(std::to_string(pid));
    }

    struct rusage usage;
    if (window && x.SendCloseRequest(window) && WaitChild(&child, 10000, &run.status, &usage)) {
        if (kind == RunKind::Full)
            run.maxrssKb = (double)usage.ru_maxrss;
        run.ok = kind == RunKind::Start ||
                 (run.menuCpu >= 0 && run.hwmKb > 0 && (kind == RunKind::Rest || run.splashCpu >= 0));
        if (!run.ok)
            run.error = "its /proc entry went away early; see " + log;
    } else {
        run.error = "it did not end on a close request; see " + log;
        StopChild(&child, 5000);
    }
    return run;
}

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
    kDesktopSets
};

struct Desktop {
    std::vector<DesktopRun> runs[kDesktopSets];
    Program programs[kDesktopSets];
};

// Each run of a group goes in turn, the order rotating round by round, so
// that none always meets a cold or a warm machine.
static void RunGroup(const Options &o, const std::string &dir, Desktop *d,
                     const std::vector<int> &sets, RunKind kind, int rounds, const char *what)
{
    for (int r = 0; r < rounds; r++) {
        for (size_t k = 0; k < sets.size(); k++) {
            int set = sets[(k + (size_t)r) % sets.size()];
            std::string tag = std::string(kSetTags[set]) + "-" + std::to_string(r + 1);
            Program program = d->programs[set];
            std::string cache;
            if (set == kDemoCold || set == kBaselineCold) {
                cache = dir + "/cache-" + tag;
                mkdir(cache.c_str(), 0755);
                program.env.push_back("MESA_SHADER_CACHE_DIR=" + cache);
            }
            DesktopRun run = RunDesktop(program, o, dir, tag, kind);
            if (!cache.empty()) {
                std::string command = "rm -rf '" + cache + "'";
                if (system(command.c_str()) != 0)
                    fprintf(stderr, "menu3d-bench: could not remove %s\n", cache.c_str());
            }
            d->runs[set].push_back(run);
            if (!run.ok)
                fprintf(stderr, "desktop run %d, %s: %s\n", r + 1, kSetTags[set],
                        run.error.c_str());
        }
        if (isatty(2))
            fprintf(stderr, "\r%s: %d/%d", what, r + 1, rounds);
    }
    fprintf(stderr, "%s%s: %d done\n", isatty(2) ? "\r" : "", what, rounds);
}

static void MeasureDesktop(const Options &o, const std::string &dir, const Floors &floors,
                           Desktop *d)
{
    // The user's own LP_NUM_THREADS would decide for menu3d; "NAME=" removes it.
    const std::string unset = "LP_NUM_THREADS=";
    const std::string mesa = "LP_NUM_THREADS=" + std::to_string(Cpus());
    auto demo = [](int zoom) {
        std::vector<std::string> argv = {MENU3D_GLFW};
        if (zoom > 1)
            argv.insert(argv.end(), {"--zoom", std::to_string(zoom)});
        return argv;
    };
    d->programs[kDemo] = {demo(1), {unset}, 1};
    d->programs[kBaseline] = {{MENU3D_BASELINE_GLFW}, {unset}, 1};
    d->programs[kDemoCold] = d->programs[kDemo];
    d->programs[kBaselineCold] = d->programs[kBaseline];
    d->programs[kFloor1] = {demo(1), {floors.Env(1)}, 1};
    d->programs[kRest2] = {demo(2), {unset}, 2};
    d->programs[kFloor2] = {demo(2), {floors.Env(2)}, 2};
    d->programs[kMesa1] = {demo(1), {mesa}, 1};
    d->programs[kMesa2] = {demo(2), {mesa}, 2};

    RunGroup(o, dir, d, {kDemo, kBaseline}, RunKind::Start, o.starts, "desktop start-ups");
    RunGroup(o, dir, d, {kDemoCold, kBaselineCold}, RunKind::Start, o.starts,
             "desktop start-ups, empty shader cache");
    // The zoom-1 floor takes its turns with menu3d's full runs, so that
    // menu3d's own menu interval is set beside it.
    std::vector<int> full = {kDemo, kBaseline, kFloor1};
    if (o.mesaThreads)
        full.push_back(kMesa1);
    RunGroup(o, dir, d, full, RunKind::Full, o.runs, "desktop runs, zoom 1");
    std::vector<int> rest = {kRest2, kFloor2};
    if (o.mesaThreads)
        rest.push_back(kMesa2);
    RunGroup(o, dir, d, rest, RunKind::Rest, o.runs, "desktop runs at rest, zoom 2");
}

static std::vector<double> Field(const std::vector<DesktopRun> &runs, double DesktopRun::*field)
{
    std::vector<double> v;
    for (const DesktopRun &run : runs)
        if (run.ok && run.*field >= 0)
            v.push_back(run.*field);
    return v;
}

static std::string Fixed(double value, int digits, const char *unit)
{
    if (value < 0)
        return "n/a";
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.*f%s", digits, value, unit);
    return buffer;
}

static std::string Ratio(double value, double base)
{
    if (value < 0 || base <= 0)
        return "n/a";
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%.2f", value / base);
    return buffer;
}

static std::string Row(const std::string &figure, double value, double base, int digits,
                       const char *unit)
{
    return "| " + figure + " | " + Fixed(value, digits, unit) + " | " + Fixed(base, digits, unit) +
           " | " + Ratio(value, base) + " |\n";
}

static std::string LoadAverage()
{
    FILE *f = fopen("/proc/loadavg", "r");
    if (!f)
        return "?";
    char text[64] = "";
    if (fscanf(f, "%63s", text) != 1)
        text[0] = '\0';
    fclose(f);
    return text;
}

int main(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--help") {
            fputs(kUsage, stdout);
            return 0;
        } else if (a == "--quick") {
            o.rounds = 2;
            o.runs = 1;
            o.starts = 1;
            o.seconds = 1;
            o.sweep = 1;
        } else if (a == "--mesa-threads") {
            o.mesaThreads = true;
        } else if (a == "--no-desktop") {
            o.desktop = false;
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if ((a == "--rounds" || a == "--passes" || a == "--runs" || a == "--starts" ||
                    a == "--seconds" || a == "--sweep") &&
                   hasValue) {
            int *target = a == "--rounds"  ? &o.rounds
                        : a == "--passes"  ? &o.passes
                        : a == "--runs"    ? &o.runs
                        : a == "--starts"  ? &o.starts
                        : a == "--seconds" ? &o.seconds
                                           : &o.sweep;
            if (!ParsePositive(argv[++i], target)) {
                fprintf(stderr, "menu3d-bench: bad value for %s: '%s'\n", a.c_str(), argv[i]);
                return 2;
            }
        } else {
            fprintf(stderr, "menu3d-bench: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (o.passes < 226)
        fprintf(stderr, "menu3d-bench: with fewer than 226 passes the menu never rests\n");
    // Each child has a process group of its own, out of an interrupt's
    // reach; an interrupted run must not leave them running.
    KillChildrenOnSignals();

    // Logs of the children, kept for a look when something failed.
    std::string dir = "/tmp/menu3d-bench.XXXXXX";
    if (!mkdtemp(&dir[0])) {
        fprintf(stderr, "menu3d-bench: cannot create a directory under /tmp\n");
        return 0;
    }

    std::string loadBefore = LoadAverage();
    Frames f = MeasureFrames(o, dir);
    Floors floors;
    StartPhases phases;
    Desktop d;
    if (o.desktop) {
        for (int zoom = 1; zoom <= 2; zoom++)
            MeasureZoomFrames(o, dir, zoom, &floors.zoom[zoom]);
        MeasureStartPhases(o, dir, &phases);
        MeasureDesktop(o, dir, floors, &d);
    }
    std::string loadAfter = LoadAverage();

    std::string table;
    table += "| figure | menu3d | baseline | ratio |\n";
    table += "|---|---:|---:|---:|\n";
    for (int row = 0; row < kFrameRows; row++) {
        const std::vector<double> &v = f.scene[row];
        std::vector<double> base = f.Baseline(row);
        std::string name = std::string("headless frame, ") + kFrameRowNames[row];
        table += Row(name + ": median (" + std::to_string(v.size()) + " frames)", Median(v),
                     Median(base), 3, " ms");
        table += Row(name + ": 99th percentile", Quantile(v, 0.99), Quantile(base, 0.99), 3, " ms");
    }
    if (o.desktop) {
        const std::vector<DesktopRun> &demo = d.runs[kDemo], &base = d.runs[kBaseline];
        auto count = [](const std::vector<DesktopRun> &a, const std::vector<DesktopRun> &b) {
            return std::to_string(Field(a, &DesktopRun::startupMs).size()) + "/" +
                   std::to_string(Field(b, &DesktopRun::startupMs).size());
        };
        table += Row("start to first presented frame, median (" + count(demo, base) + " runs)",
                     Median(Field(demo, &DesktopRun::startupMs)),
                     Median(Field(base, &DesktopRun::startupMs)), 1, " ms");
        const std::vector<DesktopRun> &cold = d.runs[kDemoCold], &baseCold = d.runs[kBaselineCold];
        table += Row("start to first presented frame, empty shader cache, median (" +
                         count(cold, baseCold) + " runs)",
                     Median(Field(cold, &DesktopRun::startupMs)),
                     Median(Field(baseCold, &DesktopRun::startupMs)), 1, " ms");
        table += Row("CPU time per second, splash", Median(Field(demo, &DesktopRun::splashCpu)),
                     Median(Field(base, &DesktopRun::splashCpu)), 1, " ms");
        table += Row("CPU time per second, menu at rest", Median(Field(demo, &DesktopRun::menuCpu)),
                     Median(Field(base, &DesktopRun::menuCpu)), 1, " ms");
        table += Row("X server CPU time per second, menu at rest",
                     Median(Field(demo, &DesktopRun::serverCpu)),
                     Median(Field(base, &DesktopRun::serverCpu)), 1, " ms");
        table += Row("peak resident memory (VmHWM)", Median(Field(demo, &DesktopRun::hwmKb)) / 1024.0,
                     Median(Field(base, &DesktopRun::hwmKb)) / 1024.0, 1, " MiB");
    }
    if (o.desktop) {
        // The floor's rows: the same program, its thread count set to the
        // floor's, in turns with it.
        table += "\n| at rest, beside the floor | menu3d | floor | ratio |\n";
        table += "|---|---:|---:|---:|\n";
        for (int zoom = 1; zoom <= 2; zoom++) {
            const ZoomFrames &z = floors.zoom[zoom];
            std::string at = ", zoom " + std::to_string(zoom) + " (floor: " +
                             std::to_string(z.floor) + " threads)";
            const std::vector<DesktopRun> &rest = d.runs[zoom == 1 ? kDemo : kRest2];
            const std::vector<DesktopRun> &floor = d.runs[zoom == 1 ? kFloor1 : kFloor2];
            table += Row("CPU time per second, menu at rest" + at,
                         Median(Field(rest, &DesktopRun::menuCpu)),
                         Median(Field(floor, &DesktopRun::menuCpu)), 1, " ms");
            table += Row("slowest frame in a window after the first, median of " +
                             std::to_string(Worst(z.shell).size()) + " runs" + at,
                         Median(Worst(z.shell)), Median(Worst(z.floorRuns)), 2, " ms");
            if (o.mesaThreads) {
                const std::vector<DesktopRun> &mesa = d.runs[zoom == 1 ? kMesa1 : kMesa2];
                table += Row("CPU time per second, menu at rest, llvmpipe's own " +
                                 std::to_string(Cpus()) + " threads" + at,
                             Median(Field(mesa, &DesktopRun::menuCpu)),
                             Median(Field(floor, &DesktopRun::menuCpu)), 1, " ms");
            }
        }
    }

    if (o.desktop) {
        // Where the start-up goes, in the scene's window (menu3d-bench-window).
        table += "\n| start-up phase in a window, median of " + std::to_string(Worst(phases.warm).size()) +
                 " | empty shader cache | shader cache kept | ratio |\n";
        table += "|---|---:|---:|---:|\n";
        static const char *const kPhaseNames[] = {"glfwInit", "window and its context",
                                                  "InitGL (texture uploads)"};
        auto phase = [](const std::vector<WindowRun> &runs, int i) {
            std::vector<double> v;
            for (const WindowRun &run : runs)
                if (run.ok && (i < 3 ? run.phases[i] : run.firstMs) >= 0)
                    v.push_back(i < 3 ? run.phases[i] : run.firstMs);
            return Median(v);
        };
        for (int i = 0; i < 4; i++)
            table += Row(i < 3 ? kPhaseNames[i] : "first frame (update, draw, present)",
                         phase(phases.cold, i), phase(phases.warm, i), 1, " ms");
    }

    std::string notes;
    struct utsname u;
    uname(&u);
    char when[64];
    time_t now = time(NULL);
    strftime(when, sizeof when, "%Y-%m-%d %H:%M", localtime(&now));
    notes += std::string("Measured ") + when + " on " + u.machine + ", " +
             std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs, renderer " +
             (f.renderer.empty() ? "?" : f.renderer) + "; load average " + loadBefore +
             " before, " + loadAfter + " after. " + std::to_string(o.rounds) +
             " headless rounds of " + std::to_string(o.passes) + " passes";
    if (o.desktop)
        notes += ", " + std::to_string(o.runs) + " full desktop runs of each program with a " +
                 std::to_string(o.seconds) + " s menu interval, as many at rest beside each floor, " +
                 std::to_string(o.starts) + " more of each that time only the start-up, and " +
                 std::to_string(o.starts) + " with an empty shader cache; " +
                 std::to_string(o.sweep) + " window runs per thread count tried";
    notes += ".\n";
    if (o.desktop) {
        // The kernel's own peak, reported at the end, as a check on VmHWM
        // read while the program still ran.
        notes += "Peak resident memory from wait4 (ru_maxrss): " +
                 Fixed(Median(Field(d.runs[kDemo], &DesktopRun::maxrssKb)) / 1024.0, 1, " MiB") +
                 " menu3d, " +
                 Fixed(Median(Field(d.runs[kBaseline], &DesktopRun::maxrssKb)) / 1024.0, 1,
                       " MiB") +
                 " baseline.\n";
        notes += "Spread (lowest to highest run):";
        for (int set = 0; set < kDesktopSets; set++) {
            std::vector<double> start = Field(d.runs[set], &DesktopRun::startupMs);
            std::vector<double> rest = Field(d.runs[set], &DesktopRun::menuCpu);
            std::vector<double> threads = Field(d.runs[set], &DesktopRun::threads);
            if (start.empty())
                continue;
            notes += std::string(" ") + kSetTags[set] + " start " + Spread(start, " ms");
            if (!rest.empty())
                notes += ", at rest " + Spread(rest, " ms/s") + " with " +
                         Fixed(Median(threads), 0, " threads");
            notes += ";";
        }
        notes += "\n";
        for (int zoom = 1; zoom <= 2; zoom++) {
            const ZoomFrames &z = floors.zoom[zoom];
            notes += "Slowest frame after the first in a window, zoom " + std::to_string(zoom) +
                     ", lowest to highest run, by LP_NUM_THREADS:";
            for (const auto &tried : z.tried)
                notes += " " + std::to_string(tried.first) + ": " + Spread(Worst(tried.second), " ms") +
                         ";";
            std::vector<double> threads;
            for (const WindowRun &run : z.shell)
                if (run.ok)
                    threads.push_back(run.threads);
            notes += " menu3d's own (" + Fixed(Median(threads), 0, " threads") +
                     "): " + Spread(Worst(z.shell), " ms") + "; the floor in turns with it: " +
                     Spread(Worst(z.floorRuns), " ms") + ".";
            if (!z.inside && z.floor > 0)
                notes += " No count kept every frame inside the 10 ms tick; the floor is the "
                         "fastest.";
            if (!z.shell.empty() && z.shell.back().ok)
                notes += " Start-up phases of its last run: " + z.shell.back().startup +
                         ", first frame " + Fixed(z.shell.back().firstMs, 1, " ms") + ".";
            if (!z.error.empty())
                notes += " " + z.error;
            notes += "\n";
        }
    }
    if (!phases.error.empty())
        notes += "Start-up phases: " + phases.error + "\n";
    if (f.failures)
        notes += "Headless: " + std::to_string(f.failures) + " runs failed; last: " + f.error + "\n";
    std::set<std::string> desktopErrors;  // a missing Xvfb fails every run alike
    bool clean = f.failures == 0;
    for (const std::vector<DesktopRun> &runs : d.runs)
        for (const DesktopRun &run : runs) {
            clean = clean && run.ok;
            if (!run.ok && desktopErrors.insert(run.error).second)
                notes += "Desktop: " + run.error + "\n";
        }
    for (const std::vector<DesktopRun> &runs : d.runs)
        for (const DesktopRun &run : runs)
            if (run.ok && run.status != 1)
                notes += "Desktop: a run ended with status " + std::to_string(run.status) +
                         " (1 expected)\n";

    std::string text = table + "\n" + notes;
    fputs(text.c_str(), stdout);
    if (!o.out.empty()) {
        FILE *out = fopen(o.out.c_str(), "w");
        if (out) {
            fputs(text.c_str(), out);
            fclose(out);
        } else {
            fprintf(stderr, "menu3d-bench: cannot write '%s'\n", o.out.c_str());
        }
    }
    for (int zoom = 1; zoom <= 2; zoom++)
        clean = clean && floors.zoom[zoom].error.empty();
    clean = clean && phases.error.empty();
    if (clean) {
        std::string command = "rm -rf '" + dir + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "menu3d-bench: could not remove %s\n", dir.c_str());
    } else {
        fprintf(stderr, "menu3d-bench: logs kept in %s\n", dir.c_str());
    }
    return 0;
}

#include "desktop_runs.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app.h"
#include "bench_x11.h"
#include "full_screen.h"
#include "render_threads.h"
#include "xserver.h"

namespace fs = std::filesystem;

const char *const kSetTags[kDesktopSets] = {"menu3d", "baseline-glfw", "menu3d-cold",
                                            "baseline-glfw-cold", "floor-zoom1",
                                            "menu3d-rest-zoom2", "floor-zoom2",
                                            "mesa-threads-zoom1", "mesa-threads-zoom2",
                                            "pace-screen", "pace-two-threads",
                                            "rest-1024x768", "rest-1024x768-two-threads",
                                            "pace-busy", "pace-busy-sharp", "covered"};

// The first lit pixel of the demo's splash comes with its first frame, and
// its unveiled splash stands from tick 29 to tick 172; the menu is at rest
// from tick 226 on. These offsets from the first frame keep each CPU
// interval inside one of those stretches.
static const long long kSplashFromMs = 400, kSplashToMs = 1600, kMenuFromMs = 3000;

static double CpuPerSecond(long long cpu0, long long cpu1, long long wall0, long long wall1)
{
    if (cpu0 < 0 || cpu1 < 0 || wall1 <= wall0)
        return -1;
    return (double)(cpu1 - cpu0) / (double)(wall1 - wall0) * 1000.0;
}

// What one interval of a run measured: the program's CPU time per second,
// the X server's, and the frames the window presented a second.
struct Interval {
    double cpu = -1, serverCpu = -1, ticks = -1;
};

// An interval of seconds from a point of the clock; frames are counted
// only when a window is given.
static Interval MeasureInterval(XServer *x, pid_t pid, XWindowId window, long long fromNs,
                                int seconds)
{
    Interval in;
    SleepUntilNs(fromNs);
    FrameCounter frames;
    bool counting = window && StartCountingFrames(x, window, &frames);
    long long c0 = ProcessCpuNs(pid), s0 = ProcessCpuNs(x->Pid()), w0 = MonotonicNs();
    SleepUntilNs(fromNs + 1000000000LL * seconds);
    long long c1 = ProcessCpuNs(pid), s1 = ProcessCpuNs(x->Pid()), w1 = MonotonicNs();
    if (counting) {
        in.ticks = (double)TakeFrames(x, &frames) / ((double)(w1 - w0) / 1e9);
        StopCountingFrames(x, &frames);
    }
    in.cpu = CpuPerSecond(c0, c1, w0, w1);
    in.serverCpu = CpuPerSecond(s0, s1, w0, w1);
    return in;
}

// What a desktop run takes: only the start-up (the window is closed as soon
// as the first frame shows), every figure, the start-up and the menu's CPU
// at rest, or that and the pace at rest in the window and in full screen.
// A cover run takes the rest interval, then another with a window over it.
enum class RunKind { Start, Full, Rest, Pace, Cover };

// One program on a desktop: its command line, what it adds to the
// environment, the zoom its window must have, and the screen's size (0:
// one just large enough for the window).
struct Program {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    int zoom = 1;
    int screenWidth = 0, screenHeight = 0;
    // Beside a busy loop: the program and the loop pinned to the same CPUs
    // (full_screen.cpp).
    bool busy = false;
    // Only the rest interval, whatever the group's kind: the counterpart
    // at rest of a run that goes on to full screen.
    bool restOnly = false;
};

static DesktopRun RunDesktop(const Program &program, const BenchOptions &o, const std::string &dir,
                             const std::string &tag, RunKind kind)
{
    DesktopRun run;
    if (program.restOnly)
        kind = RunKind::Rest;
    std::string xdir = dir + "/xvfb-" + tag;
    std::error_code ec;
    fs::create_directories(xdir, ec);
    // A screen at least as large as the window, so that all of it is drawn.
    int width = program.screenWidth ? program.screenWidth
                                    : std::max(640, kScreenWidth * program.zoom);
    int height = program.screenHeight ? program.screenHeight
                                      : std::max(480, kScreenHeight * program.zoom);
    XServer x(xdir, width, height);  // stopped on every way out, after the program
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
    std::vector<std::string> argv = program.argv;
    BusyLoop busy;  // stopped on every way out
    if (program.busy) {
        if (!busy.Start(dir + "/" + tag + "-busy.log")) {
            run.error = "could not start the busy loop";
            return run;
        }
        argv = busy.Pinned(argv);
    }
    long long start = MonotonicNs();
    if (!StartChildWith(argv, env, output, &child)) {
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
        (facts.width != kScreenWidth * program.zoom || facts.height != kScreenHeight * program.zoom)) {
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
        Interval rest = MeasureInterval(&x, pid, kind == RunKind::Pace || kind == RunKind::Cover ? window : 0,
                                        first + kMenuFromMs * 1000000LL, o.seconds);
        run.menuCpu = rest.cpu;
        run.serverCpu = rest.serverCpu;
        run.windowTicks = rest.ticks;
        if (kind == RunKind::Pace && rest.ticks < 0)
            run.error = window ? x.Name() + " counts no frames (no DAMAGE extension)"
                               : "its window was not found";
        run.hwmKb = (double)ProcessStatusKb(pid, "VmHWM");
        run.threads = RenderingThreads(std::to_string(pid));
    }
    if (kind == RunKind::Pace && run.error.empty()) {
        long long filled = 0;
        if (!PressFullScreen(&x, window, width, height, &filled, &run.error)) {
            run.error += "; see " + log;
        } else {
            // The pace rule's decision (none comes where the pace holds),
            // then its first frames.
            run.enlarged = WaitForPaceDecision(log) ? 1 : 0;
            Interval full =
                MeasureInterval(&x, pid, window, MonotonicNs() + kFullScreenSettleNs, o.seconds);
            run.fullCpu = full.cpu;
            run.fullTicks = full.ticks;
        }
    }
    if (kind == RunKind::Cover && run.error.empty()) {
        XWindowId cover = MapCover(&x, width, height);
        if (!cover) {
            run.error = "could not map a window over it";
        } else {
            Interval covered = MeasureInterval(&x, pid, 0, MonotonicNs() + kCoverSettleNs, o.seconds);
            run.coveredCpu = covered.cpu;
            UnmapCover(&x, cover);
        }
    }

    struct rusage usage;
    if (window && x.SendCloseRequest(window) && WaitChild(&child, 10000, &run.status, &usage)) {
        if (kind == RunKind::Full)
            run.maxrssKb = (double)usage.ru_maxrss;
        if (run.error.empty()) {
            run.ok = kind == RunKind::Start ||
                     (run.menuCpu >= 0 && run.hwmKb > 0 &&
                      (kind != RunKind::Full || run.splashCpu >= 0) &&
                      (kind != RunKind::Pace || (run.windowTicks >= 0 && run.fullTicks >= 0)) &&
                      (kind != RunKind::Cover || run.coveredCpu >= 0));
            if (!run.ok)
                run.error = "its /proc entry went away early; see " + log;
        }
    } else {
        run.error = "it did not end on a close request; see " + log;
        StopChild(&child, 5000);
    }
    return run;
}

// Each run of a group goes in turn, the order rotating round by round, so
// that none always meets a cold or a warm machine.
static void RunGroup(const BenchOptions &o, const std::string &dir, const Program *programs,
                     Desktop *d, const std::vector<int> &sets, RunKind kind, int rounds,
                     const char *what)
{
    for (int r = 0; r < rounds; r++) {
        for (size_t k = 0; k < sets.size(); k++) {
            int set = sets[(k + (size_t)r) % sets.size()];
            std::string tag = std::string(kSetTags[set]) + "-" + std::to_string(r + 1);
            Program program = programs[set];
            std::string cache;
            if (set == kDemoCold || set == kBaselineCold) {
                cache = dir + "/cache-" + tag;
                std::error_code ec;
                fs::create_directories(cache, ec);
                program.env.push_back("MESA_SHADER_CACHE_DIR=" + cache);
            }
            DesktopRun run = RunDesktop(program, o, dir, tag, kind);
            if (!cache.empty()) {
                std::error_code ec;
                fs::remove_all(cache, ec);
                if (ec)
                    fprintf(stderr, "menu3d-bench: could not remove %s: %s\n", cache.c_str(),
                            ec.message().c_str());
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

void MeasureDesktop(const BenchOptions &o, const std::string &dir, const Floors &floors,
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
    Program programs[kDesktopSets];
    programs[kDemo] = {demo(1), {unset}, 1};
    programs[kBaseline] = {{MENU3D_BASELINE_GLFW}, {unset}, 1};
    programs[kDemoCold] = programs[kDemo];
    programs[kBaselineCold] = programs[kBaseline];
    programs[kFloor1] = {demo(1), {floors.Env(1)}, 1};
    programs[kRest2] = {demo(2), {unset}, 2};
    programs[kFloor2] = {demo(2), {floors.Env(2)}, 2};
    programs[kMesa1] = {demo(1), {mesa}, 1};
    programs[kMesa2] = {demo(2), {mesa}, 2};
    // The pace runs say what the pace rule chose (--verbose); every run
    // of menu3d draws as the rule decides unless MENU3D_PACE is set.
    std::vector<std::string> verbose = demo(1);
    verbose.push_back("--verbose");
    const std::string decide = "MENU3D_PACE=";
    programs[kPaceScreen] = {verbose, {unset, decide}, 1, kPaceScreenWidth, kPaceScreenHeight};
    programs[kPaceTwo] = {verbose, {TwoThreadsEnv(), decide}, 1, kPaceScreenWidth,
                          kPaceScreenHeight};
    programs[kPaceTwo].restOnly = true;
    programs[kRestSmall] = {demo(1), {unset, decide}, 1, kRestScreenWidth, kRestScreenHeight};
    programs[kRestSmallTwo] = {demo(1), {TwoThreadsEnv(), decide}, 1, kRestScreenWidth,
                               kRestScreenHeight};
    programs[kPaceBusy] = programs[kPaceScreen];
    programs[kPaceBusy].busy = true;
    programs[kPaceBusySharp] = {verbose, {unset, "MENU3D_PACE=sharp"}, 1, kPaceScreenWidth,
                                kPaceScreenHeight, true};
    programs[kCover] = {verbose, {unset, decide}, 1};

    RunGroup(o, dir, programs, d, {kDemo, kBaseline}, RunKind::Start, o.starts,
             "desktop start-ups");
    RunGroup(o, dir, programs, d, {kDemoCold, kBaselineCold}, RunKind::Start, o.starts,
             "desktop start-ups, empty shader cache");
    // The zoom-1 floor takes its turns with menu3d's full runs, so that
    // menu3d's own menu interval is set beside it.
    std::vector<int> full = {kDemo, kBaseline, kFloor1};
    if (o.mesaThreads)
        full.push_back(kMesa1);
    RunGroup(o, dir, programs, d, full, RunKind::Full, o.runs, "desktop runs, zoom 1");
    std::vector<int> rest = {kRest2, kFloor2};
    if (o.mesaThreads)
        rest.push_back(kMesa2);
    RunGroup(o, dir, programs, d, rest, RunKind::Rest, o.runs, "desktop runs at rest, zoom 2");
    RunGroup(o, dir, programs, d, {kPaceScreen, kPaceTwo}, RunKind::Pace, o.runs,
             "desktop runs, full screen's pace and at rest on 1920 x 1080");
    RunGroup(o, dir, programs, d, {kRestSmall, kRestSmallTwo}, RunKind::Rest, o.runs,
             "desktop runs at rest on 1024 x 768");
    // The sharp contrast shows what the rule buys; a smoke run leaves it out.
    std::vector<int> busy = {kPaceBusy};
    if (!o.quick)
        busy.push_back(kPaceBusySharp);
    RunGroup(o, dir, programs, d, busy, RunKind::Pace, o.runs,
             "desktop runs, full screen's pace beside a busy loop");
    RunGroup(o, dir, programs, d, {kCover}, RunKind::Cover, o.runs, "desktop runs, covered");
}

std::vector<double> Field(const std::vector<DesktopRun> &runs, double DesktopRun::*field)
{
    std::vector<double> v;
    for (const DesktopRun &run : runs)
        if (run.ok && run.*field >= 0)
            v.push_back(run.*field);
    return v;
}

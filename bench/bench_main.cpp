// menu3d-bench: the demo's costs, each measured in the same run beside a
// baseline that opens the same kind of context and window and only clears
// and presents, and reported as a ratio to it. A shared machine's noise
// moves both alike, so the ratios hold where the raw figures drift.
//
// Headless: menu3d-bench-frames and menu3d-baseline-egl take turns, a fresh
// process each round. Desktop: menu3d and menu3d-baseline-glfw take turns,
// each on a fresh private Xvfb, watched from outside through the X server
// (first lit pixel) and /proc (CPU time, peak resident memory).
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

#include "bench_clock.h"
#include "bench_x11.h"
#include "process.h"

static const char kUsage[] =
    "usage: menu3d-bench [options]\n"
    "  --rounds N    headless rounds, each a fresh scene process and a fresh baseline (default 30)\n"
    "  --passes N    passes per headless round (default 400: splash, fade-in, 175 at rest)\n"
    "  --runs N      desktop runs of each program, each on a fresh Xvfb (default 3)\n"
    "  --starts N    further desktop runs of each program that only time the start-up (default 10)\n"
    "  --seconds S   length of the menu's CPU interval in each desktop run (default 4)\n"
    "  --quick       a smoke run: --rounds 2 --runs 1 --starts 1 --seconds 1\n"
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
        long long ns = 0;
        if (sscanf(line.c_str(), "%ld %c %d %lld", &pass, &phase, &veil, &ns) != 4)
            continue;
        double ms = (double)ns / 1e6;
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

struct DesktopRun {
    bool ok = false;
    std::string error;
    double startupMs = -1;
    double splashCpu = -1, menuCpu = -1, serverCpu = -1;  // ms of CPU per s
    double hwmKb = -1, maxrssKb = -1;
    int status = -1;
};

static double CpuPerSecond(long long cpu0, long long cpu1, long long wall0, long long wall1)
{
    if (cpu0 < 0 || cpu1 < 0 || wall1 <= wall0)
        return -1;
    return (double)(cpu1 - cpu0) / (double)(wall1 - wall0) * 1000.0;
}

// A full run takes every desktop figure; a short one only the start-up,
// closing the window as soon as the first frame shows.
static DesktopRun RunDesktop(const char *program, const Options &o, const std::string &dir,
                             const std::string &tag, bool full)
{
    DesktopRun run;
    std::string xdir = dir + "/xvfb-" + tag;
    mkdir(xdir.c_str(), 0755);
    XServer x(xdir);  // stopped on every way out, after the program
    if (!x.Ok()) {
        run.error = x.Error();
        return run;
    }
    long long deadline = NowNs() + 5000000000LL;
    while (ScreenLit(&x) && NowNs() < deadline)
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
    long long start = NowNs();
    if (!StartChildWith({program}, {x.Env()}, output, &child)) {
        run.error = std::string("could not start ") + program;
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
        if (NowNs() > deadline) {
            run.error = "no frame within 30 s; see " + log;
            break;
        }
        usleep(1000);
    }
    if (!run.error.empty()) {
        StopChild(&child, 5000);
        return run;
    }
    long long first = NowNs();
    run.startupMs = (double)(first - start) / 1e6;

    if (full) {
        SleepUntilNs(first + kSplashFromMs * 1000000LL);
        long long c0 = ProcessCpuNs(pid), w0 = NowNs();
        SleepUntilNs(first + kSplashToMs * 1000000LL);
        long long c1 = ProcessCpuNs(pid), w1 = NowNs();
        run.splashCpu = CpuPerSecond(c0, c1, w0, w1);

        SleepUntilNs(first + kMenuFromMs * 1000000LL);
        long long c2 = ProcessCpuNs(pid), s2 = ProcessCpuNs(x.Pid()), w2 = NowNs();
        SleepUntilNs(first + (kMenuFromMs + 1000LL * o.seconds) * 1000000LL);
        long long c3 = ProcessCpuNs(pid), s3 = ProcessCpuNs(x.Pid()), w3 = NowNs();
        run.menuCpu = CpuPerSecond(c2, c3, w2, w3);
        run.serverCpu = CpuPerSecond(s2, s3, w2, w3);
        run.hwmKb = (double)ProcessStatusKb(pid, "VmHWM");
    }

    XWindowId window = ViewableWindow(&x);
    struct rusage usage;
    if (window && x.SendCloseRequest(window) && WaitChild(&child, 10000, &run.status, &usage)) {
        if (full)
            run.maxrssKb = (double)usage.ru_maxrss;
        run.ok = !full || (run.splashCpu >= 0 && run.menuCpu >= 0 && run.hwmKb > 0);
        if (!run.ok)
            run.error = "its /proc entry went away early; see " + log;
    } else {
        run.error = "it did not end on a close request; see " + log;
        StopChild(&child, 5000);
    }
    return run;
}

struct Desktop {
    std::vector<DesktopRun> demo, baseline;
};

static Desktop MeasureDesktop(const Options &o, const std::string &dir)
{
    Desktop d;
    // The short runs first; in each pair the two programs take turns at
    // going first.
    int total = o.starts + o.runs;
    for (int r = 0; r < total; r++) {
        bool full = r >= o.starts;
        for (int k = 0; k < 2; k++) {
            bool baseline = (k == 0) == (r % 2 == 1);
            std::string tag = (baseline ? "baseline-glfw-" : "menu3d-") + std::to_string(r + 1);
            DesktopRun run =
                RunDesktop(baseline ? MENU3D_BASELINE_GLFW : MENU3D_GLFW, o, dir, tag, full);
            (baseline ? d.baseline : d.demo).push_back(run);
            if (!run.ok)
                fprintf(stderr, "desktop run %d, %s: %s\n", r + 1, baseline ? "baseline" : "menu3d",
                        run.error.c_str());
        }
        if (isatty(2))
            fprintf(stderr, "\rdesktop runs: %d/%d", r + 1, total);
    }
    fprintf(stderr, "%sdesktop runs: %d done (%d start-up only)\n", isatty(2) ? "\r" : "",
            total, o.starts);
    return d;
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
        } else if (a == "--no-desktop") {
            o.desktop = false;
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if ((a == "--rounds" || a == "--passes" || a == "--runs" || a == "--starts" ||
                    a == "--seconds") &&
                   hasValue) {
            int *target = a == "--rounds" ? &o.rounds
                        : a == "--passes" ? &o.passes
                        : a == "--runs"   ? &o.runs
                        : a == "--starts" ? &o.starts
                                          : &o.seconds;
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
    Desktop d;
    if (o.desktop)
        d = MeasureDesktop(o, dir);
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
        std::string runs = std::to_string(Field(d.demo, &DesktopRun::startupMs).size()) + "/" +
                           std::to_string(Field(d.baseline, &DesktopRun::startupMs).size());
        table += Row("start to first presented frame, median (" + runs + " runs)",
                     Median(Field(d.demo, &DesktopRun::startupMs)),
                     Median(Field(d.baseline, &DesktopRun::startupMs)), 1, " ms");
        table += Row("CPU time per second, splash", Median(Field(d.demo, &DesktopRun::splashCpu)),
                     Median(Field(d.baseline, &DesktopRun::splashCpu)), 1, " ms");
        table += Row("CPU time per second, menu at rest",
                     Median(Field(d.demo, &DesktopRun::menuCpu)),
                     Median(Field(d.baseline, &DesktopRun::menuCpu)), 1, " ms");
        table += Row("X server CPU time per second, menu at rest",
                     Median(Field(d.demo, &DesktopRun::serverCpu)),
                     Median(Field(d.baseline, &DesktopRun::serverCpu)), 1, " ms");
        std::vector<double> hwm = Field(d.demo, &DesktopRun::hwmKb);
        std::vector<double> baseHwm = Field(d.baseline, &DesktopRun::hwmKb);
        table += Row("peak resident memory (VmHWM)", Median(hwm) / 1024.0,
                     Median(baseHwm) / 1024.0, 1, " MiB");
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
                 std::to_string(o.seconds) + " s menu interval and " + std::to_string(o.starts) +
                 " more that time only the start-up";
    notes += ".\n";
    if (o.desktop) {
        // The kernel's own peak, reported at the end, as a check on VmHWM
        // read while the program still ran.
        notes += "Peak resident memory from wait4 (ru_maxrss): " +
                 Fixed(Median(Field(d.demo, &DesktopRun::maxrssKb)) / 1024.0, 1, " MiB") +
                 " menu3d, " +
                 Fixed(Median(Field(d.baseline, &DesktopRun::maxrssKb)) / 1024.0, 1, " MiB") +
                 " baseline.\n";
    }
    if (f.failures)
        notes += "Headless: " + std::to_string(f.failures) + " runs failed; last: " + f.error + "\n";
    std::set<std::string> desktopErrors;  // a missing Xvfb fails every run alike
    for (const std::vector<DesktopRun> *runs : {&d.demo, &d.baseline})
        for (const DesktopRun &run : *runs)
            if (!run.ok && desktopErrors.insert(run.error).second)
                notes += "Desktop: " + run.error + "\n";
    for (const DesktopRun &run : d.demo)
        if (run.ok && run.status != 1)
            notes += "Desktop: menu3d ended with status " + std::to_string(run.status) +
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
    bool clean = f.failures == 0;
    for (const std::vector<DesktopRun> *runs : {&d.demo, &d.baseline})
        for (const DesktopRun &run : *runs)
            clean = clean && run.ok;
    if (clean) {
        std::string command = "rm -rf '" + dir + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "menu3d-bench: could not remove %s\n", dir.c_str());
    } else {
        fprintf(stderr, "menu3d-bench: logs kept in %s\n", dir.c_str());
    }
    return 0;
}

#include "full_screen.h"

#include <sched.h>

#include <algorithm>

#include "stats.h"

std::string TwoThreadsEnv()
{
    return "LP_NUM_THREADS=" + std::to_string(std::min(2, ::Cpus()));
}

std::string BusyLoop::Cpus()
{
    cpu_set_t set;
    std::string list;
    int found = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE && found < 2; cpu++)
            if (CPU_ISSET(cpu, &set)) {
                list += (found++ ? "," : "") + std::to_string(cpu);
            }
    return found ? list : "0";
}

bool BusyLoop::Start(const std::string &log)
{
    ChildOutput output;
    output.outPath = log;
    output.errPath = log;
    started_ = StartChildWith(Pinned({"sh", "-c", "while :; do :; done"}), {}, output, &child_);
    return started_;
}

std::vector<std::string> BusyLoop::Pinned(const std::vector<std::string> &argv) const
{
    std::vector<std::string> pinned = {"taskset", "-c", Cpus()};
    pinned.insert(pinned.end(), argv.begin(), argv.end());
    return pinned;
}

BusyLoop::~BusyLoop()
{
    if (started_)
        KillChild(&child_);
}

bool WaitForPaceDecision(const std::string &log)
{
    const long long deadline = MonotonicNs() + 12000000000LL;
    while (MonotonicNs() < deadline) {
        std::string text = ReadFile(log);
        size_t at = text.find(" at zoom 1: ");
        if (at != std::string::npos)
            return text.compare(at, 24, " at zoom 1: drawing at z") == 0;
        SleepMs(100);
    }
    return false;
}

bool PressFullScreen(XServer *x, XWindowId window, int width, int height, long long *filled,
                     std::string *error)
{
    if (!x->SendKeys(window, KeyRoute::Focus, {"F11"})) {
        *error = "could not press F11";
        return false;
    }
    long long deadline = MonotonicNs() + 5000000000LL;
    WindowFacts facts;
    while (x->ReadFacts(window, &facts) && MonotonicNs() < deadline) {
        if (facts.width == width && facts.height == height) {
            *filled = MonotonicNs();
            return true;
        }
        SleepMs(10);
    }
    *error = "F11 did not take the window to the " + std::to_string(width) + " x " +
             std::to_string(height) + " screen within 5 s (" + std::to_string(facts.width) +
             " x " + std::to_string(facts.height) + ")";
    return false;
}

// Each run's full-screen ticks over its own window's.
static std::vector<double> KeptPace(const std::vector<DesktopRun> &runs)
{
    std::vector<double> v;
    for (const DesktopRun &run : runs)
        if (run.ok && run.windowTicks > 0)
            v.push_back(run.fullTicks / run.windowTicks);
    return v;
}

// Round by round, a figure of one set over the same figure of the set it
// took turns with.
static std::vector<double> PairRatios(const std::vector<DesktopRun> &a,
                                      const std::vector<DesktopRun> &b, double DesktopRun::*fa,
                                      double DesktopRun::*fb)
{
    std::vector<double> v;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i].ok && b[i].ok && a[i].*fa >= 0 && b[i].*fb > 0)
            v.push_back(a[i].*fa / b[i].*fb);
    return v;
}

static std::string Threads(const std::vector<DesktopRun> &runs)
{
    return Fixed(Median(Field(runs, &DesktopRun::threads)), 0, " threads");
}

static std::string Enlarged(const std::vector<DesktopRun> &runs)
{
    std::vector<double> v = Field(runs, &DesktopRun::enlarged);
    if (v.empty())
        return "";
    int n = (int)std::count(v.begin(), v.end(), 1.0);
    return ", enlarged in " + std::to_string(n) + " of " + std::to_string(v.size());
}

std::string PaceTable(const Desktop &d)
{
    const std::vector<DesktopRun> &screen = d.runs[kPaceScreen], &two = d.runs[kPaceTwo],
                                  &busy = d.runs[kPaceBusy], &sharp = d.runs[kPaceBusySharp];
    std::string table = "\n| full screen's pace: a zoom-1 window on " +
                        std::to_string(kPaceScreenWidth) + " x " +
                        std::to_string(kPaceScreenHeight) +
                        ", then F11 (zoom 3), median of the runs | ticks a second in the window "
                        "| in full screen | full screen over the window | CPU time per second in "
                        "full screen |\n|---|---:|---:|---:|---:|\n";
    auto paceRow = [&](const std::string &what, const std::vector<DesktopRun> &runs) {
        if (runs.empty())
            return std::string();
        return "| " + what + " (" + std::to_string(KeptPace(runs).size()) + " runs" +
               Enlarged(runs) + ") | " +
               Fixed(Median(Field(runs, &DesktopRun::windowTicks)), 1, "") + " | " +
               Fixed(Median(Field(runs, &DesktopRun::fullTicks)), 1, "") + " | " +
               Fixed(Median(KeptPace(runs)), 2, "") + " | " +
               Fixed(Median(Field(runs, &DesktopRun::fullCpu)), 1, " ms") + " |\n";
    };
    table += paceRow("menu3d, " + Threads(screen), screen) +
             paceRow("menu3d beside a busy loop on its CPUs (" + BusyLoop::Cpus() + ")", busy) +
             paceRow("the same, always at the whole zoom (MENU3D_PACE=sharp)", sharp);

    const std::vector<DesktopRun> &small = d.runs[kRestSmall], &smallTwo = d.runs[kRestSmallTwo];
    table += "\n| CPU time per second at rest, median of the runs | menu3d | two threads set by "
             "hand | ratio |\n|---|---:|---:|---:|\n";
    auto cpu = [&](const std::string &figure, const std::vector<DesktopRun> &a,
                   const std::vector<DesktopRun> &b, double DesktopRun::*field) {
        return Row(figure, Median(Field(a, field)), Median(Field(b, field)), 1, " ms");
    };
    table += cpu("a zoom-1 window on " + std::to_string(kRestScreenWidth) + " x " +
                     std::to_string(kRestScreenHeight) + " (" + Threads(small) + ")",
                 small, smallTwo, &DesktopRun::menuCpu) +
             cpu("a zoom-1 window on " + std::to_string(kPaceScreenWidth) + " x " +
                     std::to_string(kPaceScreenHeight) + " (" + Threads(screen) + ")",
                 screen, two, &DesktopRun::menuCpu);

    const std::vector<DesktopRun> &cover = d.runs[kCover];
    table += "\n| a zoom-1 window at rest, median of " +
             std::to_string(Field(cover, &DesktopRun::coveredCpu).size()) +
             " runs | covered | in sight | ratio |\n|---|---:|---:|---:|\n";
    table += Row("CPU time per second", Median(Field(cover, &DesktopRun::coveredCpu)),
                 Median(Field(cover, &DesktopRun::menuCpu)), 1, " ms");
    return table;
}

std::string PaceNotes(const Desktop &d)
{
    std::string notes = "Full screen's pace, lowest to highest run:";
    for (int set : {kPaceScreen, kPaceBusy, kPaceBusySharp}) {
        const std::vector<DesktopRun> &runs = d.runs[set];
        if (runs.empty())
            continue;
        notes += std::string(" ") + kSetTags[set] + " (" + Threads(runs) + ") ticks a second " +
                 Spread(Field(runs, &DesktopRun::windowTicks), "") + " in the window, " +
                 Spread(Field(runs, &DesktopRun::fullTicks), "") + " in full screen (" +
                 Spread(KeptPace(runs), "", 2) + " of the window's), CPU " +
                 Spread(Field(runs, &DesktopRun::fullCpu), " ms/s") + " there;";
    }
    notes += "\nAt rest, each round's menu3d over two threads: " +
             Spread(PairRatios(d.runs[kRestSmall], d.runs[kRestSmallTwo], &DesktopRun::menuCpu,
                               &DesktopRun::menuCpu),
                    "", 2) +
             " on " + std::to_string(kRestScreenWidth) + " x " + std::to_string(kRestScreenHeight) +
             ", " +
             Spread(PairRatios(d.runs[kPaceScreen], d.runs[kPaceTwo], &DesktopRun::menuCpu,
                               &DesktopRun::menuCpu),
                    "", 2) +
             " on " + std::to_string(kPaceScreenWidth) + " x " +
             std::to_string(kPaceScreenHeight) + "; covered over in sight, each run: " +
             Spread(PairRatios(d.runs[kCover], d.runs[kCover], &DesktopRun::coveredCpu,
                               &DesktopRun::menuCpu),
                    "", 2) +
             ".\n";
    return notes;
}

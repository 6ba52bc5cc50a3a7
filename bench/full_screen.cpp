#include "full_screen.h"

#include "driver_tuning.h"
#include "stats.h"

std::string ZoomOneThreadsEnv()
{
    return "LP_NUM_THREADS=" + std::to_string(SoftwareRasterizerThreads(1, Cpus()));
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

static std::string Threads(const std::vector<DesktopRun> &runs)
{
    return Fixed(Median(Field(runs, &DesktopRun::threads)), 0, " threads");
}

std::string PaceTable(const Desktop &d)
{
    const std::vector<DesktopRun> &screen = d.runs[kPaceScreen], &one = d.runs[kPaceZoom1];
    std::string table = "\n| full screen's pace: a zoom-1 window on " +
                        std::to_string(kPaceScreenWidth) + " x " +
                        std::to_string(kPaceScreenHeight) + ", then F11, median of " +
                        std::to_string(KeptPace(screen).size()) + " runs | menu3d (" +
                        Threads(screen) + ", the screen's zoom) | " + Threads(one) +
                        ", zoom 1's | ratio |\n|---|---:|---:|---:|\n";
    auto row = [&](const std::string &figure, double DesktopRun::*field, const char *unit) {
        return Row(figure, Median(Field(screen, field)), Median(Field(one, field)), 1, unit);
    };
    return table + row("ticks per second at rest in the window", &DesktopRun::windowTicks, "") +
           row("ticks per second at rest in full screen", &DesktopRun::fullTicks, "") +
           Row("full screen's ticks over the window's", Median(KeptPace(screen)),
               Median(KeptPace(one)), 2, "") +
           row("CPU time per second at rest in the window", &DesktopRun::menuCpu, " ms") +
           row("CPU time per second at rest in full screen", &DesktopRun::fullCpu, " ms");
}

std::string PaceNotes(const Desktop &d)
{
    std::string notes = "Full screen's pace, lowest to highest run:";
    for (int set : {kPaceScreen, kPaceZoom1}) {
        const std::vector<DesktopRun> &runs = d.runs[set];
        notes += std::string(" ") + kSetTags[set] + " (" + Threads(runs) + ") ticks a second " +
                 Spread(Field(runs, &DesktopRun::windowTicks), "") + " in the window, " +
                 Spread(Field(runs, &DesktopRun::fullTicks), "") + " in full screen, CPU " +
                 Spread(Field(runs, &DesktopRun::fullCpu), " ms/s") + " there;";
    }
    return notes + "\n";
}

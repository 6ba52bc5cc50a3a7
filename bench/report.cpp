/*
 * Turns the measured figures into Markdown: tables that set menu3d beside its baseline or floor,
 * then notes in prose. Report calls the helpers in print order and leaves out the desktop parts
 * when they were not asked for. The helpers here reduce lists of runs to medians, and a missing
 * figure travels as a negative number until Row or Fixed prints it as n/a. AllWell reads the same
 * Measured for errors and gives the caller one yes or no.
 */
#include "report.h"

#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <set>

#include "full_screen.h"
#include "stats.h"

// Two rows per kind of frame. The count in the label is menu3d's; the baseline's can differ, since
// Baseline gathers its frames by pass number. With few samples the 99th percentile is simply the
// slowest frame: for 50 of them the rank is 50.
static std::string HeadlessRows(const Frames &f)
{
    std::string table;
    for (int row = 0; row < kFrameRows; row++) {
        const std::vector<double> &v = f.scene[row];
        std::vector<double> base = f.Baseline(row);
        std::string name = std::string("headless frame, ") + kFrameRowNames[row];
        table += Row(name + ": median (" + std::to_string(v.size()) + " frames)", Median(v),
                     Median(base), 3, " ms");
        table += Row(name + ": 99th percentile", Quantile(v, 0.99), Quantile(base, 0.99), 3, " ms");
    }
    return table;
}

static std::string DesktopRows(const Desktop &d)
{
    const std::vector<DesktopRun> &demo = d.runs[kDemo], &base = d.runs[kBaseline];
    // Shows how many samples stand behind each start-up median, the first list's before the slash
    // and the second's after it, so 5/4 means five against four.
    auto count = [](const std::vector<DesktopRun> &a, const std::vector<DesktopRun> &b) {
        return std::to_string(Field(a, &DesktopRun::startupMs).size()) + "/" +
               std::to_string(Field(b, &DesktopRun::startupMs).size());
    };
    // The pointer to member picks the figure, so both columns are sure to take the same field.
    auto row = [&](const std::string &figure, const std::vector<DesktopRun> &a,
                   const std::vector<DesktopRun> &b, double DesktopRun::*field) {
        return Row(figure, Median(Field(a, field)), Median(Field(b, field)), 1, " ms");
    };
    const std::vector<DesktopRun> &cold = d.runs[kDemoCold], &baseCold = d.runs[kBaselineCold];
    // The memory figures are divided by 1024 to reach MiB. With no samples Median gives -1, and -1
    // / 1024 is still below 0, so the cell reads n/a.
    return row("start to first presented frame, median (" + count(demo, base) + " runs)", demo,
               base, &DesktopRun::startupMs) +
           row("start to first presented frame, empty shader cache, median (" +
                   count(cold, baseCold) + " runs)",
               cold, baseCold, &DesktopRun::startupMs) +
           row("CPU time per second, splash", demo, base, &DesktopRun::splashCpu) +
           row("CPU time per second, menu at rest", demo, base, &DesktopRun::menuCpu) +
           row("X server CPU time per second, menu at rest", demo, base, &DesktopRun::serverCpu) +
           Row("peak resident memory (VmHWM)", Median(Field(demo, &DesktopRun::hwmKb)) / 1024.0,
               Median(Field(base, &DesktopRun::hwmKb)) / 1024.0, 1, " MiB");
}

// The floor's rows: the same program, its thread count set to the floor's,
// in turns with it.
static std::string FloorTable(const BenchOptions &o, const Measured &m)
{
    std::string table = "\n| at rest, beside the floor | menu3d | floor | ratio |\n";
    table += "|---|---:|---:|---:|\n";
    for (int zoom = 1; zoom <= 2; zoom++) {
        const ZoomFrames &z = m.floors.zoom[zoom];
        std::string at = ", zoom " + std::to_string(zoom) + " (floor: " + std::to_string(z.floor) +
                         " threads)";
        // Zoom 1 has no resting set of its own here: kDemo's runs serve for it, while zoom 2 takes
        // kRest2.
        const std::vector<DesktopRun> &rest = m.desktop.runs[zoom == 1 ? kDemo : kRest2];
        const std::vector<DesktopRun> &floor = m.desktop.runs[zoom == 1 ? kFloor1 : kFloor2];
        table += Row("CPU time per second, menu at rest" + at,
                     Median(Field(rest, &DesktopRun::menuCpu)),
                     Median(Field(floor, &DesktopRun::menuCpu)), 1, " ms");
        table += Row("slowest frame in a window after the first, median of " +
                         std::to_string(Worst(z.shell).size()) + " runs" + at,
                     Median(Worst(z.shell)), Median(Worst(z.floorRuns)), 2, " ms");
        if (o.mesaThreads) {
            const std::vector<DesktopRun> &mesa = m.desktop.runs[zoom == 1 ? kMesa1 : kMesa2];
            table += Row("CPU time per second, menu at rest, llvmpipe's own " +
                             std::to_string(Cpus()) + " threads" + at,
                         Median(Field(mesa, &DesktopRun::menuCpu)),
                         Median(Field(floor, &DesktopRun::menuCpu)), 1, " ms");
        }
    }
    return table;
}

// Where the start-up goes, in the scene's window (menu3d-bench-window).
static std::string PhaseTable(const StartPhases &phases)
{
    // The label counts the warm runs that went well. Only the size of Worst is of use here: these
    // runs draw a single pass, so their worstMs stays at -1.
    std::string table = "\n| start-up phase in a window, median of " +
                        std::to_string(Worst(phases.warm).size()) +
                        " | empty shader cache | shader cache kept | ratio |\n";
    table += "|---|---:|---:|---:|\n";
    static const char *const kPhaseNames[] = {"glfwInit", "window and its context",
                                              "InitGL (texture uploads)",
                                              "first frame (update, draw, present)"};
    // Indexes 0 to 2 read the phases the program printed and 3 its first frame. A figure still at
    // -1 was not reported and is left out, or it would pull the median down.
    auto phase = [](const std::vector<WindowRun> &runs, int i) {
        std::vector<double> v;
        for (const WindowRun &run : runs) {
            double ms = i < 3 ? run.phases[i] : run.firstMs;
            if (run.ok && ms >= 0)
                v.push_back(ms);
        }
        return Median(v);
    };
    // The cold runs take the value column and the warm ones the base, so a ratio of 2.00 means the
    // phase took twice as long with an empty cache.
    for (int i = 0; i < 4; i++)
        table += Row(kPhaseNames[i], phase(phases.cold, i), phase(phases.warm, i), 1, " ms");
    return table;
}

// The renderer comes from the headless runs, and a question mark takes its place when none printed
// it. The desktop counts are added only when those runs were asked for, ahead of the closing full
// stop.
static std::string MachineNote(const BenchOptions &o, const Measured &m)
{
    struct utsname u;
    uname(&u);
    char when[64];
    time_t now = time(NULL);
    strftime(when, sizeof when, "%Y-%m-%d %H:%M", localtime(&now));
    std::string note = std::string("Measured ") + when + " on " + u.machine + ", " +
                       std::to_string(Cpus()) + " CPUs, renderer " +
                       (m.frames.renderer.empty() ? "?" : m.frames.renderer) + "; load average " +
                       m.loadBefore + " before, " + m.loadAfter + " after. " +
                       std::to_string(o.rounds) + " headless rounds of " +
                       std::to_string(o.passes) + " passes";
    if (o.desktop)
        note += ", " + std::to_string(o.runs) + " full desktop runs of each program with a " +
                std::to_string(o.seconds) + " s menu interval, as many at rest beside each floor, " +
                std::to_string(o.starts) + " more of each that time only the start-up, and " +
                std::to_string(o.starts) + " with an empty shader cache; " +
                std::to_string(o.sweep) + " window runs per thread count tried";
    return note + ".\n";
}

static std::string SpreadNotes(const Measured &m)
{
    const Desktop &d = m.desktop;
    // The kernel's own peak, reported at the end, as a check on VmHWM read
    // while the program still ran.
    std::string notes =
        "Peak resident memory from wait4 (ru_maxrss): " +
        Fixed(Median(Field(d.runs[kDemo], &DesktopRun::maxrssKb)) / 1024.0, 1, " MiB") +
        " menu3d, " +
        Fixed(Median(Field(d.runs[kBaseline], &DesktopRun::maxrssKb)) / 1024.0, 1, " MiB") +
        " baseline.\n";
    notes += "Spread (lowest to highest run):";
    for (int set = 0; set < kDesktopSets; set++) {
        std::vector<double> start = Field(d.runs[set], &DesktopRun::startupMs);
        std::vector<double> rest = Field(d.runs[set], &DesktopRun::menuCpu);
        std::vector<double> threads = Field(d.runs[set], &DesktopRun::threads);
        // A set that was not measured, or whose runs gave no start-up figure, is left out. The
        // resting part has its own test because a set may hold start-up times alone.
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
        const ZoomFrames &z = m.floors.zoom[zoom];
        notes += "Slowest frame after the first in a window, zoom " + std::to_string(zoom) +
                 ", lowest to highest run, by LP_NUM_THREADS:";
        // tried is a map, so the counts come out in rising order, not in the order of the search.
        for (const auto &tried : z.tried)
            notes += " " + std::to_string(tried.first) + ": " + Spread(Worst(tried.second), " ms") +
                     ";";
        // The count shown is the one the program found running, since no LP_NUM_THREADS is set for
        // the shell's own choice.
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
    return notes;
}

static std::string FailureNotes(const Measured &m)
{
    std::string notes;
    if (!m.phases.error.empty())
        notes += "Start-up phases: " + m.phases.error + "\n";
    if (m.frames.failures)
        notes += "Headless: " + std::to_string(m.frames.failures) + " runs failed; last: " +
                 m.frames.error + "\n";
    std::set<std::string> desktopErrors;  // a missing Xvfb fails every run alike
    // The second value from insert tells whether the text is new, so ten runs with the same error
    // give one line.
    for (const std::vector<DesktopRun> &runs : m.desktop.runs)
        for (const DesktopRun &run : runs)
            if (!run.ok && desktopErrors.insert(run.error).second)
                notes += "Desktop: " + run.error + "\n";
    for (const std::vector<DesktopRun> &runs : m.desktop.runs)
        for (const DesktopRun &run : runs)
            if (run.ok && run.status != 1)
                notes += "Desktop: a run ended with status " + std::to_string(run.status) +
                         " (1 expected)\n";
    return notes;
}

// The headless and desktop rows must follow the header with nothing between them, as both add to
// the one open table. FloorTable and PhaseTable begin with a line break and a header of their own.
// The line break before MachineNote closes the last table.
std::string Report(const BenchOptions &o, const Measured &m)
{
    std::string text = "| figure | menu3d | baseline | ratio |\n|---|---:|---:|---:|\n";
    text += HeadlessRows(m.frames);
    if (o.desktop)
        text += DesktopRows(m.desktop) + FloorTable(o, m) + PhaseTable(m.phases) +
                PaceTable(m.desktop);
    text += "\n" + MachineNote(o, m);
    if (o.desktop)
        text += SpreadNotes(m) + PaceNotes(m.desktop);
    return text + FailureNotes(m);
}

// Sets and zooms that were not measured hold no runs and no error, so they do not count against
// the result. One failed headless child, one failed desktop run or one recorded error is enough
// for false.
bool AllWell(const Measured &m)
{
    bool well = m.frames.failures == 0 && m.phases.error.empty();
    for (const std::vector<DesktopRun> &runs : m.desktop.runs)
        for (const DesktopRun &run : runs)
            well = well && run.ok;
    for (int zoom = 1; zoom <= 2; zoom++)
        well = well && m.floors.zoom[zoom].error.empty();
    return well;
}

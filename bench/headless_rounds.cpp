/*
 * Runs the scene program and the baseline program as child processes in alternating order and
 * reads the passes they print into one Frames. Scene passes are sorted into table rows by phase
 * and veil, and each row remembers which pass numbers it drew from. Baseline passes are kept by
 * number alone, so the matching ones can be picked once the rounds are over, whichever program ran
 * first.
 */
#include "headless_rounds.h"

#include <stdio.h>
#include <unistd.h>

#include <sstream>

#include "process.h"

const char *const kFrameRowNames[kFrameRows] = {
    "splash, logo unveiled",
    "menu at rest",
    "splash's first frame, 10 veil passes",
    "splash's last frame, 10 veil passes",
    "menu's first frame, 15 veil passes",
};

// Walks the row's set of pass numbers, so a pass seen in five rounds brings in its baseline frames
// once, not five times. A pass the baseline did not print adds nothing, and Median turns an empty
// result into -1.
std::vector<double> Frames::Baseline(int row) const
{
    std::vector<double> v;
    for (long pass : passes[row]) {
        auto it = baseline.find(pass);
        if (it != baseline.end())
            v.insert(v.end(), it->second.begin(), it->second.end());
    }
    return v;
}

static int Classify(long pass, char phase, int veil)
{
    if (phase == 's' && veil == 0)
        return kSplashRest;
    if (phase == 'm' && veil == 0)
        return kMenuRest;  // no keys are sent, so the column never scrolls
    // Veil 10 occurs at both ends of the splash, so the pass number decides between the two rows.
    if (phase == 's' && veil == 10)
        return pass == 1 ? kSplashFirst : kSplashLast;
    if (phase == 'm' && veil == 15)
        return kMenuFirst;
    return -1;  // the fades between: fewer veil passes than the rows above
}

bool ParsePassLine(const std::string &line, PassLine *p)
{
    long long ns = 0;
    if (sscanf(line.c_str(), "%ld %c %d %lld", &p->pass, &p->phase, &p->veil, &ns) != 4)
        return false;
    p->ms = (double)ns / 1e6;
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
        PassLine p;
        if (!ParsePassLine(line, &p))
            continue;
        if (baseline) {
            f->baseline[p.pass].push_back(p.ms);
            continue;
        }
        int row = Classify(p.pass, p.phase, p.veil);
        if (row >= 0) {
            f->scene[row].push_back(p.ms);
            f->passes[row].insert(p.pass);
        }
    }
}

Frames MeasureFrames(const BenchOptions &o, const std::string &dir)
{
    Frames f;
    std::string passes = std::to_string(o.passes);
    for (int r = 0; r < o.rounds; r++) {
        // Alternate which goes first, so that neither always meets a cold
        // or a warm machine.
        for (int k = 0; k < 2; k++) {
            // In round 0 the scene runs first (k 0 gives false), in round 1 the baseline.
            bool baseline = (k == 0) == (r % 2 == 1);
            int status = -1;
            std::string err = dir + (baseline ? "/baseline-egl.log" : "/frames.log");
            std::string out = RunChildCapture(
                {baseline ? MENU3D_BASELINE_EGL : MENU3D_BENCH_FRAMES, "--passes", passes}, {}, err,
                300000, &status);
            // A failed child's output is dropped whole; failures counts each one, but only the
            // last error text is kept.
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

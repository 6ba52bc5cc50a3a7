// What menu3d-bench-frames and menu3d-baseline-egl share, so that a scene
// frame and a baseline frame are timed alike: the command line, the
// recorder's headless context, and a clock read on either side of a pass's
// work and its glFinish.
#ifndef MENU3D_BENCH_HEADLESS_PASSES_H
#define MENU3D_BENCH_HEADLESS_PASSES_H

#include <stdio.h>

#include <string>

#include "bench_cli.h"
#include "monotonic.h"
#include "gl.h"
#include "headless.h"

// Reads "[--passes N]" (default 400) into *passes (ending the process
// after --help or a bad command line), makes the headless context current
// and prints its renderer for menu3d-bench. Returns 0 to go on, or 1, the
// exit status without a context.
inline int StartPasses(int argc, char **argv, const char *program, long *passes)
{
    *passes = 400;
    CLI::App app(std::string(program) + ": timed headless passes for menu3d-bench", program);
    app.add_option("--passes", *passes, "passes to time")
        ->check(CLI::Range(1L, 1000000000L))
        ->capture_default_str();
    ParseOrExit(app, argc, argv);
    char err[256];
    if (!HeadlessOpen(err, sizeof err)) {
        fprintf(stderr, "%s: %s\n", program, err);
        return 1;
    }
    printf("# renderer %s\n", (const char *)glGetString(GL_RENDERER));
    return 0;
}

// The ns that work() and glFinish take; then presents. glFinish makes the
// rasteriser's threads finish the frame, so the time is what the frame
// costs and not just what it took to queue; the present is the same for
// every program and stays outside.
template <typename Work>
long long TimePass(Work work)
{
    long long t0 = MonotonicNs();
    work();
    glFinish();
    long long t1 = MonotonicNs();
    HeadlessPresent();
    return t1 - t0;
}

#endif

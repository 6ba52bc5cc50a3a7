// What menu3d-bench-frames and menu3d-baseline-egl share, so that a scene
// frame and a baseline frame are timed alike: the command line, the
// recorder's headless context, and a clock read on either side of a pass's
// work and its glFinish.
#ifndef MENU3D_BENCH_HEADLESS_PASSES_H
#define MENU3D_BENCH_HEADLESS_PASSES_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "monotonic.h"
#include "gl.h"
#include "headless.h"

// Reads "[--passes N]" (default 400) into *passes, makes the headless
// context current and prints its renderer for menu3d-bench. Returns 0 to go
// on, else the exit status: 2 for a bad command line, 1 without a context.
inline int StartPasses(int argc, char **argv, const char *program, long *passes)
{
    *passes = 400;
    if (argc == 3 && strcmp(argv[1], "--passes") == 0 && atol(argv[2]) > 0) {
        *passes = atol(argv[2]);
    } else if (argc != 1) {
        fprintf(stderr, "usage: %s [--passes N]  (default 400)\n", program);
        return 2;
    }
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

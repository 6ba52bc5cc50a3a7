// menu3d-baseline-egl: the floor under the headless frame cost.
//
// The same context as the recorder's (HeadlessOpen: Mesa surfaceless, a
// 240 x 320 pbuffer, 8-8-8 colour, 16-bit depth), cleared and presented
// once per pass, timed the way menu3d-bench-frames times a scene frame:
// the clear and glFinish. Prints "pass b 0 nanoseconds" per pass.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "gl.h"
#include "headless.h"

static long long NowNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char **argv)
{
    long passes = 400;
    if (argc == 3 && strcmp(argv[1], "--passes") == 0 && atol(argv[2]) > 0) {
        passes = atol(argv[2]);
    } else if (argc != 1) {
        fprintf(stderr, "usage: menu3d-baseline-egl [--passes N]  (default 400)\n");
        return 2;
    }

    char err[256];
    if (!HeadlessOpen(err, sizeof err)) {
        fprintf(stderr, "menu3d-baseline-egl: %s\n", err);
        return 1;
    }
    printf("# renderer %s\n", (const char *)glGetString(GL_RENDERER));
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    for (long pass = 1; pass <= passes; pass++) {
        long long t0 = NowNs();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        long long t1 = NowNs();
        HeadlessPresent();
        printf("%ld b 0 %lld\n", pass, t1 - t0);
    }
    HeadlessClose();
    return 0;
}

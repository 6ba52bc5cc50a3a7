// menu3d-bench-frames: the scene's frame cost on the headless EGL context.
//
// Runs the scene pass by pass on the virtual clock, 10 ms per pass so that
// every pass ticks, and times UpdateGL + DrawGL + glFinish: glFinish makes
// the rasteriser's threads finish the frame, so the time is what the frame
// costs and not just what it took to queue. Prints one line per pass,
// "pass phase veil nanoseconds" (phase s splash, m menu), for menu3d-bench
// to sort into rows.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "app.h"
#include "gl.h"
#include "headless.h"
#include "scene.h"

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
        fprintf(stderr, "usage: menu3d-bench-frames [--passes N]  (default 400)\n");
        return 2;
    }

    char err[256];
    if (!HeadlessOpen(err, sizeof err)) {
        fprintf(stderr, "menu3d-bench-frames: %s\n", err);
        return 1;
    }
    printf("# renderer %s\n", (const char *)glGetString(GL_RENDERER));

    // The virtual clock's start is arbitrary; 1000 is the recorder's.
    SetVirtualTick(1000);
    InitGL();
    glFinish();  // the texture uploads are set-up, not the first frame's cost

    for (long pass = 1; pass <= passes; pass++) {
        SetVirtualTick(1000u + (uint32_t)(pass - 1) * 10u);
        long long t0 = NowNs();
        UpdateGL();
        DrawGL();
        glFinish();
        long long t1 = NowNs();
        HeadlessPresent();
        if (!gPass.drew) {
            fprintf(stderr, "menu3d-bench-frames: pass %ld drew nothing\n", pass);
            return 1;
        }
        printf("%ld %c %d %lld\n", pass, bUIStart ? 'm' : 's', gPass.veil, t1 - t0);
    }
    CloseGL();
    HeadlessClose();
    return 0;
}

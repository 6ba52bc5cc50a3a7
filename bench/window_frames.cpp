// menu3d-bench-window: the scene's frame cost in the shell's window, at a
// zoom, with the rendering threads the shell would ask for.
//
// A GLFW window of zoom x 240 by zoom x 320 with the shell's hints, the
// driver set up as the shell sets it up (TuneSoftwareRasterizer, which
// leaves a given LP_NUM_THREADS alone), and the scene run pass by pass on
// the virtual clock, 10 ms per pass so that every pass ticks. A pass is
// timed from UpdateGL to the end of the present, glFinish included: all a
// pass of the shell's loop waits for before it can sleep. Prints
// "# renderer ...", "# threads N" (llvmpipe's rendering threads, counted in
// /proc/self/task), the start-up's phases and one line per pass, "pass
// phase veil nanoseconds".
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app.h"
#include "monotonic.h"
#include "bench_window.h"
#include "driver_tuning.h"
#include "headless.h"
#include "render_threads.h"

int main(int argc, char **argv)
{
    long passes = 260;
    int zoom = 1;
    for (int i = 1; i < argc; i++) {
        bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--passes") == 0 && hasValue && atol(argv[i + 1]) > 0) {
            passes = atol(argv[++i]);
        } else if (strcmp(argv[i], "--zoom") == 0 && hasValue && atoi(argv[i + 1]) >= 1 &&
                   atoi(argv[i + 1]) <= kMaxZoom) {
            zoom = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: menu3d-bench-window [--zoom 1..%d] [--passes N]  "
                            "(defaults 1 and 260)\n", (int)kMaxZoom);
            return 2;
        }
    }
    long long t0 = MonotonicNs();
    if (!glfwInit()) {
        BenchGlfwError("menu3d-bench-window", "Failed to initialize");
        return 1;
    }
    long long t1 = MonotonicNs();
    TuneSoftwareRasterizer(zoom);
    GLFWwindow *window =
        OpenBenchWindow("menu3d-bench-window", zoom * kScreenWidth, zoom * kScreenHeight,
                        "menu3d frames");
    if (!window)
        return 1;
    long long t2 = MonotonicNs();
    printf("# renderer %s\n", (const char *)glGetString(GL_RENDERER));
    printf("# threads %d\n", RenderingThreads("self"));

    SetVirtualTick(1000);
    InitGL();
    glFinish();  // the texture uploads are set-up, not the first frame's cost
    long long t3 = MonotonicNs();
    for (long pass = 1; pass <= passes; pass++) {
        glfwPollEvents();
        SetVirtualTick(1000u + (uint32_t)(pass - 1) * 10u);
        long long start = MonotonicNs();
        UpdateGL();
        DrawGL();
        glfwSwapBuffers(window);
        glFinish();
        long long end = MonotonicNs();
        if (!gPass.drew) {
            fprintf(stderr, "menu3d-bench-window: pass %ld drew nothing\n", pass);
            return 1;
        }
        if (pass == 1)
            printf("# start-up ms: glfwInit %.1f, window and context %.1f, InitGL %.1f\n",
                   (double)(t1 - t0) / 1e6, (double)(t2 - t1) / 1e6, (double)(t3 - t2) / 1e6);
        SceneState state;
        ReadSceneState(&state);
        printf("%ld %c %d %lld\n", pass, state.bUIStart ? 'm' : 's', gPass.veil, end - start);
    }
    CloseGL();
    CloseBenchWindow(window);
    return 0;
}

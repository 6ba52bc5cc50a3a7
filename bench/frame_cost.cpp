// menu3d-bench-frames: the scene's frame cost on the headless EGL context.
//
// Runs the scene pass by pass on the virtual clock, 10 ms per pass so that
// every pass ticks, and times UpdateGL + DrawGL + glFinish. Prints one line
// per pass, "pass phase veil nanoseconds" (phase s splash, m menu), for
// menu3d-bench to sort into rows.
#include <stdint.h>
#include <stdio.h>

#include "app.h"
#include "headless_passes.h"

int main(int argc, char **argv)
{
    long passes;
    if (int status = StartPasses(argc, argv, "menu3d-bench-frames", &passes))
        return status;

    // The virtual clock's start is arbitrary; 1000 is the recorder's.
    SetVirtualTick(1000);
    InitGL();
    glFinish();  // the texture uploads are set-up, not the first frame's cost

    for (long pass = 1; pass <= passes; pass++) {
        SetVirtualTick(1000u + (uint32_t)(pass - 1) * 10u);
        long long ns = TimePass([] {
            UpdateGL();
            DrawGL();
        });
        if (!gPass.drew) {
            fprintf(stderr, "menu3d-bench-frames: pass %ld drew nothing\n", pass);
            return 1;
        }
        SceneState state;
        ReadSceneState(&state);
        printf("%ld %c %d %lld\n", pass, state.bUIStart ? 'm' : 's', gPass.veil, ns);
    }
    CloseGL();
    HeadlessClose();
    return 0;
}

// menu3d-baseline-egl: the floor under the headless frame cost.
//
// The same context as the recorder's (HeadlessOpen: Mesa surfaceless, a
// 240 x 320 pbuffer, 8-8-8 colour, 16-bit depth), cleared and presented
// once per pass, timed the way menu3d-bench-frames times a scene frame:
// the clear and glFinish. Prints "pass b 0 nanoseconds" per pass.
#include <stdio.h>

#include "headless_passes.h"

int main(int argc, char **argv)
{
    long passes;
    if (int status = StartPasses(argc, argv, "menu3d-baseline-egl", &passes))
        return status;
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    for (long pass = 1; pass <= passes; pass++) {
        long long ns = TimePass([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
        printf("%ld b 0 %lld\n", pass, ns);
    }
    HeadlessClose();
    return 0;
}

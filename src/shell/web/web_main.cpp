// menu3d: the web shell, the GLFW shell compiled to WebAssembly.
//
// The browser owns the loop: each pass of the desktop loop (poll, update,
// draw, present) becomes one callback of emscripten's main loop, which
// returns to the browser instead of sleeping. Keys arrive as browser events
// between callbacks, as window messages do between passes on the desktop.
// Escape stops the loop and releases the GL objects, the context and the
// window in the desktop's order; a page has no exit status, so the page is
// told instead and says that the demo has ended.
//
// Also implements: the tick count on the browser's millisecond clock, and
// two functions for the page (its on-screen keys and a tick counter).
#include <emscripten.h>

#include "app.h"
#include "glfw_shell.h"

// The scene ticks at most once per 10 ms of TickCount, which counts whole
// milliseconds, and a tick it misses is not made up. A pass therefore has
// to come at least a full 10 ms after the last one to be sure of a tick.
// Chosen timing: a timeout 11 ms after the previous pass started. The
// browser rounds a timeout's delay down to whole milliseconds, so 10 ms
// would now and then land a fraction short of the tick and lose it (about
// 72 ticks/s measured); an animation frame comes at most at the display's
// rate (60 ticks/s); back-to-back passes gain a few ticks a second for a
// whole core kept busy; nested zero timeouts are clamped to 4 ms.
static const int kPassMs = 11;

static GLFWwindow *window;    // the main-loop callback takes no arguments
static bool quitFromPage;     // Escape from the page's on-screen keys
static uint32_t updateTicks;  // UpdateGL ticks so far, for measuring the rate

uint32_t TickCount()
{
    // performance.now(): monotonic, in milliseconds since the page started.
    return (uint32_t)(uint64_t)emscripten_get_now();
}

static void EndDemo()
{
    emscripten_cancel_main_loop();
    CloseGL();
    CloseShellWindow(window);
    window = NULL;
    EM_ASM({ if (Module['onDemoEnded']) Module['onDemoEnded'](); });
}

static void RunPass()
{
    glfwPollEvents();
    if (quitFromPage || ShellQuitRequested(window)) {
        EndDemo();
        return;
    }
    UpdateGL();
    DrawGL();
    updateTicks += (uint32_t)gPass.updated;
    if (gPass.drew)
        glfwSwapBuffers(window);
}

// A key of the page's own, as a key-down and its key-up with the Windows
// virtual-key code that the keyboard's key would give.
extern "C" EMSCRIPTEN_KEEPALIVE void WebKeyPress(uint32_t vk)
{
    if (!window)
        return;
    if (vk == 0x1B) {
        quitFromPage = true;
        return;
    }
    KeyControl(vk);
    KeyUpControl(vk);
}

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t WebUpdateTicks()
{
    return updateTicks;
}

int main()
{
    window = StartShell() ? OpenShellWindow(1) : NULL;
    if (!window) {
        EM_ASM({ if (Module['onDemoFailed']) Module['onDemoFailed'](); });
        return 1;
    }
    InitGL();
    EM_ASM({ if (Module['onDemoStarted']) Module['onDemoStarted'](); });
    emscripten_set_main_loop(RunPass, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kPassMs);
    return 0;
}

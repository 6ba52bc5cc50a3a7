// menu3d: the web shell, the GLFW shell compiled to WebAssembly.
//
// The browser owns the loop: each pass of the desktop loop (poll, update,
// draw, present) becomes one callback of a timer, which returns to the
// browser instead of sleeping. Keys arrive as browser events between
// callbacks, as window messages do between passes on the desktop. Escape
// stops the loop and releases the GL objects, the context and the window in
// the desktop's order; a page has no exit status, so the page is told
// instead and says that the demo has ended.
//
// Also implements: the tick count on the browser's millisecond clock, and
// the functions the page calls: the keyboard's keys and the pointer on the
// picture as the browser reports them (the shell's own rules make clicks,
// taps, swipes and wheel steps of them), its on-screen keys, the zoom, the
// selected item for its live region, a tick counter, and a hold on the
// picture for comparing it with the recorder's frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app.h"
#include "glfw_shell.h"
#include "pointer.h"

static GLFWwindow *window;    // the pass callback takes no arguments
static bool quitFromPage;     // Escape from the page's own keys
static uint32_t updateTicks;  // UpdateGL ticks so far, for measuring the rate
static uint32_t passes;       // loop passes so far, for measuring the cost
static uint32_t lastTick;     // the last value TickCount returned
static int zoom = 1;

// A hold stops the scene after a number of drawn frames, so that the page
// keeps showing one known frame (the frame that many frames after a key,
// as the recorder numbers its passes) until it is released.
static uint32_t holdAfterFrames;  // 0: no hold pending
static bool held;

// The selected item the page last heard of, so that it names each item the
// menu comes to rest on once.
static uint32_t toldItem;

uint32_t TickCount()
{
    // performance.now(): monotonic, in milliseconds since the page started.
    lastTick = (uint32_t)(uint64_t)emscripten_get_now();
    return lastTick;
}

static void EndDemo()
{
    CloseGL();
    CloseShellWindow(window);
    window = NULL;
    EM_ASM({ if (Module['onDemoEnded']) Module['onDemoEnded'](); });
}

// The pace. The scene ticks at most once per 10 ms of TickCount, which
// counts whole milliseconds, and a tick it misses is not made up: a pass
// that comes late delays every later tick by as much. So a pass runs in the
// first millisecond in which one of the scene's clocks is due, and the page
// waits for it as the desktop loop sleeps: a timeout of the whole
// milliseconds left (a timeout's delay is whole milliseconds, and it may
// fire a fraction of one early), and where it fires early, messages on a
// MessageChannel, which wait for nothing, until that millisecond begins.
// Those wake-ups run no pass. A fixed delay does worse: 11 ms after the
// previous pass loses about a tick in ten (86 to 90 ticks/s), 10 ms now and
// then lands a fraction short and loses a whole tick (about 72 ticks/s), and
// animation frames come at the display's rate (60/s); a timeout chained
// from a timeout is clamped to 4 ms, so short waits go on the message queue.
// Each pass begins a new frame for the GL emulation, which then alternates
// between two sets of vertex buffers, as emscripten's own main loop does.
// A stop (hidden page, lost context) cancels the wait: nothing runs until
// the page goes on.
EM_JS(void, ScheduleWebPass, (double dueAt), {
    var loop = Module['webLoop'];
    if (!loop) {
        loop = Module['webLoop'] = { timer: 0, dueAt: 0, wakeups: 0, channel: new MessageChannel() };
        loop.wake = function() {
            loop.timer = 0;
            if (loop.dueAt < 0)
                return;
            loop.wakeups++;
            var left = loop.dueAt - performance.now();
            if (left >= 1) {
                loop.timer = setTimeout(loop.wake, Math.floor(left));
            } else if (left > 0) {
                loop.channel.port2.postMessage(0);
            } else {
                loop.dueAt = -1;
                GL.newRenderingFrameStarted();
                Module['_WebRunPass']();
            }
        };
        loop.channel.port1.onmessage = loop.wake;
    }
    if (loop.timer)
        clearTimeout(loop.timer);
    loop.timer = 0;
    loop.dueAt = dueAt;
    if (dueAt >= 0)
        loop.wake();
});

// The millisecond in which each of the scene's clocks is next due.
static uint32_t updateDue, drawDue;

// Why no pass may run: the page is hidden or frozen, or it has no GL
// context. Passes go on when neither holds.
static bool pageHidden, contextLost;

static void ScheduleNextPass()
{
    if (pageHidden || contextLost) {
        ScheduleWebPass(-1);
        return;
    }
    uint32_t due = (int32_t)(drawDue - updateDue) < 0 ? drawDue : updateDue;
    double now = emscripten_get_now();
    double ms = (double)(uint64_t)now;
    // The due millisecond on the page's clock; one that has passed is now.
    ScheduleWebPass(ms + (double)(int32_t)(due - (uint32_t)(uint64_t)now));
}

// While stopped the scene takes no keys from the keyboard either: its keys
// would change a picture nobody sees, or one that cannot be drawn.
static GLFWkeyfun keyCallback;

static void StopPasses(bool *why)
{
    if (!window)
        return;
    if (!pageHidden && !contextLost) {
        keyCallback = glfwSetKeyCallback(window, NULL);
        ScheduleWebPass(-1);
    }
    *why = true;
}

static void GoOnPasses(bool *why)
{
    if (!window || !*why)
        return;
    *why = false;
    if (!pageHidden && !contextLost) {
        glfwSetKeyCallback(window, keyCallback);
        // The first pass back is due at once: each clock ticks once there and
        // makes up nothing of the pause.
        ScheduleWebPass(0);
    }
}

static bool Stopped()
{
    return !window || pageHidden || contextLost;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebRunPass()
{
    if (Stopped())
        return;
    passes++;
    glfwPollEvents();
    if (quitFromPage || ShellQuitRequested(window)) {
        EndDemo();
        return;
    }
    if (held) {
        ScheduleWebPass(emscripten_get_now() + 10);  // nothing to do but see Escape
        return;
    }
    UpdateGL();
    if (gPass.updated) {
        updateTicks++;
        updateDue = lastTick + 10;
    }
    DrawGL();
    if (gPass.drew) {
        drawDue = lastTick + 10;
        glfwSwapBuffers(window);
        if (holdAfterFrames != 0 && --holdAfterFrames == 0)
            held = true;
    }
    SceneState state;
    ReadSceneState(&state);
    if (state.bUIStart != 0 && !Scrolling(state) && state.SelIcon != toldItem) {
        toldItem = state.SelIcon;
        EM_ASM({ if (Module['onItemSelected']) Module['onItemSelected']($0); }, state.SelIcon);
    }
    ScheduleNextPass();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSetHidden(int hidden)
{
    if (hidden)
        StopPasses(&pageHidden);
    else
        GoOnPasses(&pageHidden);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebContextLost()
{
    StopPasses(&contextLost);
}

// NOTE: the GL emulation keeps WebGL objects of its own (the shader
// programs it builds per state, the vertex and index buffers it copies
// client arrays into) and the extensions it enabled, all of which died with
// the old context, and its name table still maps the scene's old texture
// names. They are made anew here, as at the context's creation, before the
// scene sets up its state and textures again.
EM_JS(void, ResetGLEmulation, (), {
    var context = GL.currentContext;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
    GL.generateTempBuffers(true, context);
    for (var i = 0; i < GL.textures.length; i++)
        GL.textures[i] = null;
    GLImmediate.rendererCache = GLImmediate.MapTreeLib.create();
    GLImmediate.currentRenderer = null;
    GLImmediate.lastRenderer = null;
    GLImmediate.lastArrayBuffer = null;
    GLImmediate.lastProgram = null;
    GLImmediate.fixedFunctionProgram = 0;
    GLImmediate.modifiedClientAttributes = true;
});

extern "C" EMSCRIPTEN_KEEPALIVE void WebContextRestored()
{
    if (!window || !contextLost)
        return;
    ResetGLEmulation();
    RestoreGL();
    PlacePicture(zoom, 0, 0, kScreenHeight * zoom);
    GoOnPasses(&contextLost);
}

// A key of the page's own, as a key-down and its key-up with the Windows
// virtual-key code that the keyboard's key would give.
extern "C" EMSCRIPTEN_KEEPALIVE void WebKeyPress(uint32_t vk)
{
    if (Stopped())
        return;
    if (vk == kVkEscape) {
        quitFromPage = true;
        return;
    }
    KeyControl(vk);
    KeyUpControl(vk);
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebMenuShown()
{
    SceneState state;
    ReadSceneState(&state);
    return state.bUIStart != 0;
}

// The pointer on the picture, as the browser reports it, at points of the
// canvas's drawing buffer (its pixels are the window's here); the core's
// rules (pointer.h) make clicks, taps, swipes and wheel steps of it.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPointerDown(int id, double x, double y)
{
    if (!Stopped())
        PointerDown(id, x, y);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebPointerUp(int id, double x, double y)
{
    if (!Stopped())
        PointerUp(id, x, y);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebPointerCancel(int id)
{
    PointerCancel(id);
}

// Whether the page shows the hand there.
extern "C" EMSCRIPTEN_KEEPALIVE int WebPointerOverIcon(double x, double y)
{
    return !Stopped() && PointerOverIcon(x, y);
}

// The wheel's turn, positive away from the user, in the browser's unit
// (its deltaMode).
extern "C" EMSCRIPTEN_KEEPALIVE void WebWheel(double amount, int unit)
{
    if (!Stopped() && unit >= kWheelPixels && unit <= kWheelNotches)
        PointerWheel(amount, (WheelUnit)unit);
}

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t WebSelectedItem()
{
    SceneState state;
    ReadSceneState(&state);
    return state.SelIcon;
}

// Draws the screen at n x 240 by n x 320 pixels of the canvas: the same
// picture at n times the resolution, as the desktop's zoom draws it.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetZoom(int n)
{
    if (!window || n < 1 || n > kMaxZoom || n == zoom)
        return;
    zoom = n;
    emscripten_set_canvas_element_size("#canvas", kScreenWidth * n, kScreenHeight * n);
    PlacePicture(n, 0, 0, kScreenHeight * n);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebHoldAfterFrames(uint32_t frames)
{
    holdAfterFrames = frames;
    held = frames == 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebReleaseHold()
{
    holdAfterFrames = 0;
    held = false;
}

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t WebUpdateTicks()
{
    return updateTicks;
}

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t WebPasses()
{
    return passes;
}


// NOTE: the GLFW port listens for keys on the whole window and cancels
// Tab and Backspace there, so that Tab never moves the focus; and it reports
// a touch at the mouse's last position, not at the finger. Its listeners
// go; the page passes the keys the demo takes (web_shell.js) to the port's
// own key handling, which names them as GLFW does for the shell's key map,
// and the pointer to the functions above.
EM_JS(void, DetachPortInput, (), {
    window.removeEventListener('keydown', GLFW.onKeydown, true);
    window.removeEventListener('keypress', GLFW.onKeyPress, true);
    window.removeEventListener('keyup', GLFW.onKeyup, true);
    var canvas = Module['canvas'];
    var port = {
        touchmove: GLFW.onMousemove, mousemove: GLFW.onMousemove,
        touchstart: GLFW.onMouseButtonDown, mousedown: GLFW.onMouseButtonDown,
        touchcancel: GLFW.onMouseButtonUp, touchend: GLFW.onMouseButtonUp, mouseup: GLFW.onMouseButtonUp,
        wheel: GLFW.onMouseWheel, mousewheel: GLFW.onMouseWheel,
        mouseenter: GLFW.onMouseenter, mouseleave: GLFW.onMouseleave,
        drop: GLFW.onDrop, dragover: GLFW.onDragover,
    };
    for (var type in port)
        canvas.removeEventListener(type, port[type], true);
    Module['webKey'] = function(keyCode, down) { GLFW.onKeyChanged(keyCode, down ? 1 : 0); };
});

int main()
{
    window = StartShell() ? OpenShellWindow(1) : NULL;
    if (!window) {
        EM_ASM({ if (Module['onDemoFailed']) Module['onDemoFailed'](); });
        return 1;
    }
    // The page passes the pointer to the core itself (the functions above).
    glfwSetCursorPosCallback(window, NULL);
    glfwSetMouseButtonCallback(window, NULL);
    glfwSetScrollCallback(window, NULL);
    DetachPortInput();
    InitGL();
    EM_ASM({ if (Module['onDemoStarted']) Module['onDemoStarted'](); });
    ScheduleWebPass(0);
    return 0;
}

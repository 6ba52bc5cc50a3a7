// menu3d: the portable desktop shell on GLFW 3, on X11 and on Wayland
// (natively where libglfw.so.3 is GLFW's Wayland build, else through
// XWayland).
//
// Keeps the Windows shell's order of operations: window, context, InitGL,
// a loop that polls and draws, then CloseGL, context, window, exit status 1.
// Beyond it: a command line, a whole-number zoom, a window that can be
// resized, full screen, no drawing while iconified or covered, and a
// picture drawn at zoom 1 and enlarged where the renderer cannot keep the
// demo's pace at the whole zoom (paced_pass.cpp), with their rules in the
// shell core (src/shell/core); what stays here is GLFW's: monitors, the
// window manager's answers, and full screen by its means.
//
// Every size and place is taken from what the window system reports, in
// its callbacks, never from what was asked: under a window manager the
// answer to a request comes later, and may differ. Nothing waits for a
// window manager's answer: some never send one.
#include <stdio.h>
#include <time.h>

#include <string>

#include <math.h>
#include <unistd.h>

#include "app.h"
#include "driver_tuning.h"
#include "gl.h"
#include "fixed_function.h"  // after gl.h, whose flavour it reads
#include "glfw_shell.h"
#include "paced_pass.h"
#include "shell_options.h"
#include "window_icon.h"
#include "x11_cover.h"
#include "x11_desktop.h"

// The callbacks take no user data; the loop reads these.
static bool verbose;
static bool iconified;
// The framebuffer's height, as the last size callback gave it.
static int framebufferHeight;
// GLFW's Wayland build: sizes are in logical units, windowScale pixels
// each (the primary output's scale); 1 on X11, where units are pixels.
static bool wayland;
static int windowScale = 1;
// Whether the window has been put at its place beside the frame the
// manager gave it (_NET_FRAME_EXTENTS), which comes after it is shown,
// or never.
static bool placeSettled;

// The window's place and size before full screen, in window coordinates
// of its client area, put back when full screen ends.
static int windowedX, windowedY, windowedWidth, windowedHeight;
// Full screen by hand on a head of a server without monitors (see
// EnterFullScreen); GLFW knows nothing of it.
static bool onHead;
// That full screen is the manager's, asked for by hand (AskFullScreenState).
static bool managedHead;
// F11 presses wait while a toggle is not yet answered (the framebuffer at
// the size asked for, or two seconds without it, where the manager gives
// another): a manager given requests faster than it answers them can leave
// the window in another state than the last request asked for.
static int pendingPresses;
static bool toggleUnanswered;
static double toggledAt;
static int askedWidth, askedHeight;

// The zoom without --zoom: the primary monitor's content scale.
static int ContentScaleZoom()
{
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    if (!monitor)
        return 1;
    float xscale = 1, yscale = 1;
    glfwGetMonitorContentScale(monitor, &xscale, &yscale);
    return ScaleZoom(xscale < yscale ? xscale : yscale);
}

// The work area the window opens in, in pixels: the primary monitor's
// work area, within the monitor under the screen's top-left corner where
// the window is placed (one half of a split screen that GLFW sees whole).
// False if there is no monitor to ask.
static bool WorkArea(int *width, int *height)
{
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    if (!monitor)
        return false;
    int x, y;
    glfwGetMonitorWorkarea(monitor, &x, &y, width, height);
    Head head;
    if (!wayland && MonitorUnderPoint(0, 0, &head)) {
        int right = x + *width < head.x + head.width ? x + *width : head.x + head.width;
        int bottom = y + *height < head.y + head.height ? y + *height : head.y + head.height;
        x = x > head.x ? x : head.x;
        y = y > head.y ? y : head.y;
        *width = right - x;
        *height = bottom - y;
    }
    return *width > 0 && *height > 0;
}

// A window size in GLFW's units for a number of pixels: logical units on
// Wayland, rounded up so that the pixels are never fewer.
static int Units(int pixels)
{
    return (pixels + windowScale - 1) / windowScale;
}

// Where GLFW's monitor lies and its size, from its current mode; false
// where it has none.
static bool GlfwMonitorArea(GLFWmonitor *monitor, Head *area)
{
    const GLFWvidmode *mode = glfwGetVideoMode(monitor);
    if (!mode)
        return false;
    int mx, my;
    glfwGetMonitorPos(monitor, &mx, &my);
    *area = {mx, my, mode->width, mode->height};
    return true;
}

// The GLFW monitor under a point, else the primary one.
static GLFWmonitor *MonitorAt(int cx, int cy)
{
    int count = 0;
    GLFWmonitor **monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; i++) {
        Head area;
        if (GlfwMonitorArea(monitors[i], &area) && cx >= area.x && cx < area.x + area.width &&
            cy >= area.y && cy < area.y + area.height)
            return monitors[i];
    }
    return glfwGetPrimaryMonitor();
}

// GLFW's monitor that covers exactly the head, if it has one.
static GLFWmonitor *GlfwMonitorOf(const Head &head)
{
    int count = 0;
    GLFWmonitor **monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; i++) {
        Head area;
        if (GlfwMonitorArea(monitors[i], &area) && area.x == head.x && area.y == head.y &&
            area.width == head.width && area.height == head.height)
            return monitors[i];
    }
    return NULL;
}

static bool InFullScreen(GLFWwindow *window)
{
    return onHead || glfwGetWindowMonitor(window) != NULL;
}

// placeKnown: the window's place is the one just asked for, which a window
// manager may not have answered yet.
static void EnterFullScreen(GLFWwindow *window, bool placeKnown)
{
    if (!placeKnown) {
        glfwGetWindowPos(window, &windowedX, &windowedY);
        glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
    }
    int cx = windowedX + windowedWidth / 2, cy = windowedY + windowedHeight / 2;
    Head head;
    if (!wayland && MonitorUnderPoint(cx, cy, &head)) {
        GLFWmonitor *monitor = head.fromRandr ? GlfwMonitorOf(head) : NULL;
        bool managed = WindowManagerRunning();
        if (!monitor && managed && head.fromRandr) {
            // NOTE: GLFW 3.3 does not see RandR 1.5's monitors (a split
            // screen is one monitor to it), and its full screen moves the
            // window to that monitor's corner first: the manager then fills
            // the first head. Asked where it is, the manager fills the head
            // it is on.
            onHead = managedHead = true;
            askedWidth = head.width;
            askedHeight = head.height;
            AskFullScreenState(true);
            ActivateWindow();
            return;
        }
        if (!monitor || !managed) {
            // NOTE: without RandR GLFW 3.3 reports one monitor as large as
            // the root, at a place it leaves unset, and after the window
            // manager it found at its start has gone its full-screen
            // requests go to no one. The head is covered by hand then: no
            // frame, the head's place and size.
            onHead = true;
            askedWidth = head.width;
            askedHeight = head.height;
            glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_FALSE);
            glfwSetWindowMonitor(window, NULL, head.x, head.y, head.width, head.height, 0);
            ActivateWindow();
            return;
        }
    }
    GLFWmonitor *monitor = MonitorAt(cx, cy);
    const GLFWvidmode *mode = monitor ? glfwGetVideoMode(monitor) : NULL;
    if (!mode)
        return;
    askedWidth = mode->width;
    askedHeight = mode->height;
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    ActivateWindow();
}

// Follows a change of the screen's size in full screen covered by hand,
// as a window manager does for its own full-screen windows.
static void RefitFullScreenHead(GLFWwindow *window)
{
    if (!onHead || managedHead)
        return;
    int cx = windowedX + windowedWidth / 2, cy = windowedY + windowedHeight / 2;
    Head head;
    if (!MonitorUnderPoint(cx, cy, &head))
        return;
    askedWidth = head.width;
    askedHeight = head.height;
    glfwSetWindowMonitor(window, NULL, head.x, head.y, head.width, head.height, 0);
}

static void LeaveFullScreen(GLFWwindow *window)
{
    if (onHead && managedHead) {
        onHead = managedHead = false;
        askedWidth = windowedWidth * windowScale;
        askedHeight = windowedHeight * windowScale;
        AskFullScreenState(false);
        return;
    }
    if (onHead) {
        onHead = false;
        glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_TRUE);
    }
    askedWidth = windowedWidth * windowScale;
    askedHeight = windowedHeight * windowScale;
    glfwSetWindowMonitor(window, NULL, windowedX, windowedY, windowedWidth, windowedHeight, 0);
}

// The picture follows the framebuffer, whoever sized it.
static void Refit(GLFWwindow *window)
{
    if (!FitPicture(window))
        return;
    ClearWholeWindow();
    if (!verbose)
        return;
    int width, height;
    glfwGetFramebufferSize(window, &width, &height);
    fprintf(stderr, "%s: %s %d x %d, zoom %d\n", kShellName,
            InFullScreen(window) ? "full screen" : "window", width, height, PictureZoom());
}

static void OnFramebufferSize(GLFWwindow *window, int width, int height)
{
    framebufferHeight = height;
    if (width == askedWidth && height == askedHeight)
        toggleUnanswered = false;
    Refit(window);
}

static void OnContentScale(GLFWwindow *window, float xscale, float yscale)
{
    (void)xscale;
    (void)yscale;
    Refit(window);
}

static void OnRefresh(GLFWwindow *window)
{
    (void)window;
    ClearWholeWindow();
}

static void OnIconify(GLFWwindow *window, int iconify)
{
    (void)window;
    iconified = iconify != 0;
}

// Shows the window at the screen's top-left corner, as the Windows
// program's is. The frame a window manager puts around it is known only
// once it is shown, if ever (SettlePlace).
// NOTE: GLFW 3.3's glfwGetWindowFrameSize on a window not yet shown asks
// the manager for the frame (_NET_REQUEST_FRAME_EXTENTS) and waits for the
// answer, for ever under a manager that advertises the request and never
// answers it (fluxbox).
static void ShowAtTopLeft(GLFWwindow *window)
{
    if (!wayland)
        glfwSetWindowPos(window, 0, 0);  // Wayland has no places for windows
    windowedX = windowedY = 0;
    glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
    glfwShowWindow(window);
}

// Once the manager has put its frame's size on the window, moves the
// window so that the frame's outer corner is at the screen's corner and the
// title bar on screen. Once only, and not in full screen; without a frame
// size the window stays where it was placed.
static void SettlePlace(GLFWwindow *window)
{
    int left = 0, top = 0;
    if (placeSettled || InFullScreen(window) || !FrameExtents(&left, &top))
        return;
    if (left == 0 && top == 0)
        return;  // no frame yet (or none at all)
    placeSettled = true;
    glfwSetWindowPos(window, left, top);
    windowedX = left;
    windowedY = top;
}

// What the desktop watcher saw since the last pass: the window's frame and
// its first showing, a change of the screen's size, or the window
// destroyed by another client, which ends the program at once (nothing of
// it can be torn down).
static void FollowDesktop(GLFWwindow *window)
{
    DesktopChanges changes;
    PollDesktop(&changes);
    if (changes.windowGone) {
        fprintf(stderr, "%s: X11: the window was destroyed by another client\n", kShellName);
        _exit(kExitWindowLost);
    }
    if (changes.mapped)
        ActivateWindow();
    if (changes.mapped || changes.frameExtents)
        SettlePlace(window);
    if (changes.screenResized)
        RefitFullScreenHead(window);
}

int main(int argc, char **argv)
{
    ShellOptions options;
    std::string error;
    switch (ParseShellOptions(argc, argv, &options, &error)) {
    case kShellHelp:
        return WriteShellInfo(ShellUsage(), "usage");
    case kShellVersion:
        return WriteShellInfo(ShellVersion(), "version");
    case kShellBadUsage:
        fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    case kShellRun:
        break;
    }
    verbose = options.verbose;

    wayland = GlfwIsWaylandBuild();
    if (!wayland)
        EndOnLostDisplay();
    if ((!wayland && !MendWindowManagerCheck()) || !StartShell())
        return kExitStartFailed;
    if (wayland)
        windowScale = ContentScaleZoom();
    int workWidth = 0, workHeight = 0;
    int fits = WorkArea(&workWidth, &workHeight) ? FitZoom(workWidth, workHeight) : 0;
    int zoom = OpeningZoom(options.zoom, ContentScaleZoom(), fits, workWidth, workHeight);
    // The driver reads its thread count once, when the context brings it
    // in: it is sized for the zoom the window opens at. A larger zoom
    // later (full screen, a maximised window) that the threads cannot keep
    // the pace at is drawn at zoom 1 and enlarged, as the pace rule finds.
    TuneSoftwareRasterizer(zoom);
    StartPacedPasses(verbose, kShellName);
    // A full-screen window that loses the focus stays (GLFW would iconify
    // it: managers take the focus for a moment while they switch, and a
    // manager replaced in full screen leaves it without); the window is
    // activated with a real timestamp once shown, as managers require.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, GLFW_FALSE);
    GLFWwindow *window = CreateShellWindow(zoom);
    if (!window)
        return kExitStartFailed;
    if (const char *why = MissingFixedFunction()) {
        fprintf(stderr, "%s: %s\n", kShellName, why);
        CloseShellWindow(window);
        return kExitStartFailed;
    }
    if (windowScale > 1)
        glfwSetWindowSize(window, Units(kScreenWidth * zoom), Units(kScreenHeight * zoom));
    if (!wayland)
        WatchDesktop(window);
    SetShellWindowIcon(window);
    // On Wayland the compositor may ignore it; the picture is centred in
    // whatever it gives.
    glfwSetWindowSizeLimits(window, Units(kScreenWidth), Units(kScreenHeight), GLFW_DONT_CARE,
                            GLFW_DONT_CARE);
    glfwGetFramebufferSize(window, NULL, &framebufferHeight);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    glfwSetWindowContentScaleCallback(window, OnContentScale);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetWindowRefreshCallback(window, OnRefresh);
    if (!wayland)
        WatchWindowCover(window);
    ShowAtTopLeft(window);
    if (verbose)
        fprintf(stderr, "%s: window %d x %d, zoom %d\n", kShellName, kScreenWidth * zoom,
                kScreenHeight * zoom, zoom);
    ReportSoftwareRasterizer(verbose, kShellName);
    if (options.fullScreen)
        EnterFullScreen(window, true);

    InitGL();
    const struct timespec oneMs = {0, 1000000};
    bool covered = false;  // fully obscured, as the X server last said
    while (true) {
        // An iconified or covered window shows nothing: the loop sleeps
        // until an event comes (RunScenePass); the watchers' events come
        // on connections of their own, so it looks at them every 100 ms.
        GuardXErrors();
        if (iconified || covered)
            glfwWaitEventsTimeout(0.1);
        else
            glfwPollEvents();  // drains the whole burst of queued events
        GuardXErrors();
        FollowDesktop(window);
        bool wasCovered = covered;
        covered = WindowCovered();
        if (verbose && covered != wasCovered)
            fprintf(stderr, "%s: %s\n", kShellName,
                    covered ? "covered: resting" : "in sight again: drawing");
        if (ShellQuitRequested(window))
            break;
        // Each press toggles: an even count leaves it as it is.
        pendingPresses += ShellFullScreenPresses();
        if (toggleUnanswered && glfwGetTime() - toggledAt > 2.0)
            toggleUnanswered = false;
        if (pendingPresses > 0 && !toggleUnanswered) {
            if (pendingPresses % 2) {
                toggleUnanswered = true;
                toggledAt = glfwGetTime();
                if (InFullScreen(window))
                    LeaveFullScreen(window);
                else
                    EnterFullScreen(window, false);
            }
            pendingPresses = 0;
        }
        bool shown = !iconified && !covered;
        if (RunPacedPass(shown, PictureZoom(), framebufferHeight))
            glfwSwapBuffers(window);
        if (shown)
            nanosleep(&oneMs, NULL);
    }

    CloseGL();
    StopWatchingCover();
    StopWatchingDesktop();
    CloseShellWindow(window);
    return kExitNormal;
}

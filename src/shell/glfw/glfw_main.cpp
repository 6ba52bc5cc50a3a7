// menu3d: the portable desktop shell on GLFW 3 (X11, and Wayland through
// XWayland).
//
// Keeps the Windows shell's order of operations: window, context, InitGL,
// a loop that polls and draws, then CloseGL, context, window, exit status 1.
// Beyond it: a command line, a whole-number zoom, a window that can be
// resized, full screen, no drawing while iconified or covered, and a
// picture drawn at zoom 1 and enlarged where the renderer cannot keep the
// demo's pace at the whole zoom (paced_pass.cpp).
//
// Every size and place is taken from what the window system reports, in
// its callbacks, never from what was asked: under a window manager the
// answer to a request comes later, and may differ.
#include <stdio.h>
#include <time.h>

#include <string>

#include "app.h"
#include "driver_tuning.h"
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

// The window's place and size before full screen, in window coordinates
// of its client area, put back when full screen ends.
static int windowedX, windowedY, windowedWidth, windowedHeight;
// Full screen by hand on a head of a server without monitors (see
// EnterFullScreen); GLFW knows nothing of it.
static bool onHead;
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

// The primary monitor's work area; false if there is no monitor to ask.
static bool WorkArea(int *width, int *height)
{
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    if (!monitor)
        return false;
    int x, y;
    glfwGetMonitorWorkarea(monitor, &x, &y, width, height);
    return *width > 0 && *height > 0;
}

// The monitor under the window's centre, else the primary one.
static GLFWmonitor *WindowMonitor(GLFWwindow *window)
{
    int x, y, width, height;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &width, &height);
    int cx = x + width / 2, cy = y + height / 2;
    int count = 0;
    GLFWmonitor **monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; i++) {
        const GLFWvidmode *mode = glfwGetVideoMode(monitors[i]);
        int mx, my;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        if (mode && cx >= mx && cx < mx + mode->width && cy >= my && cy < my + mode->height)
            return monitors[i];
    }
    return glfwGetPrimaryMonitor();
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
    Head head;
    if (PrimaryHeadWithoutRandr(&head)) {
        // NOTE: without RandR GLFW 3.3 reports one monitor as large as the
        // whole root and leaves its position unset, so its full screen lands
        // anywhere, often off every head. The primary head is covered by
        // hand instead: no frame, its place and size.
        onHead = true;
        askedWidth = head.width;
        askedHeight = head.height;
        glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_FALSE);
        glfwSetWindowMonitor(window, NULL, head.x, head.y, head.width, head.height, 0);
        return;
    }
    GLFWmonitor *monitor = WindowMonitor(window);
    const GLFWvidmode *mode = monitor ? glfwGetVideoMode(monitor) : NULL;
    if (!mode)
        return;
    askedWidth = mode->width;
    askedHeight = mode->height;
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

static void LeaveFullScreen(GLFWwindow *window)
{
    if (onHead) {
        onHead = false;
        glfwSetWindowAttrib(window, GLFW_DECORATED, GLFW_TRUE);
    }
    askedWidth = windowedWidth;
    askedHeight = windowedHeight;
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

// Shows the window with the outer corner of its frame at the screen's
// top-left corner, as the Windows program's is: where a window manager
// frames it, its client area lies the frame's width and title bar's height
// further in, so that the title bar is on screen.
static void ShowAtTopLeft(GLFWwindow *window)
{
    int left = 0, top = 0;
    glfwGetWindowFrameSize(window, &left, &top, NULL, NULL);
    glfwSetWindowPos(window, left, top);
    windowedX = left;
    windowedY = top;
    glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
    glfwShowWindow(window);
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

    if (!MendWindowManagerCheck() || !StartShell())
        return kExitStartFailed;
    int workWidth = 0, workHeight = 0;
    int fits = WorkArea(&workWidth, &workHeight) ? FitZoom(workWidth, workHeight) : 0;
    int zoom = OpeningZoom(options.zoom, ContentScaleZoom(), fits, workWidth, workHeight);
    // The driver reads its thread count once, when the context brings it
    // in: it is sized for the zoom the window opens at. A larger zoom
    // later (full screen, a maximised window) that the threads cannot keep
    // the pace at is drawn at zoom 1 and enlarged, as the pace rule finds.
    TuneSoftwareRasterizer(zoom);
    StartPacedPasses(verbose, kShellName);
    GLFWwindow *window = CreateShellWindow(zoom);
    if (!window)
        return kExitStartFailed;
    SetShellWindowIcon(window);
    glfwSetWindowSizeLimits(window, kScreenWidth, kScreenHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwGetFramebufferSize(window, NULL, &framebufferHeight);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    glfwSetWindowContentScaleCallback(window, OnContentScale);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetWindowRefreshCallback(window, OnRefresh);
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
        // until an event comes (RunScenePass), a covered one at least once
        // a second, in case the event that uncovers it is lost.
        if (iconified)
            glfwWaitEvents();
        else if (covered)
            glfwWaitEventsTimeout(1.0);
        else
            glfwPollEvents();  // drains the whole burst of queued events
        bool wasCovered = covered;
        covered = WindowCovered(covered);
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
    CloseShellWindow(window);
    return kExitNormal;
}

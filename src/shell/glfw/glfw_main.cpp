// menu3d: the portable desktop shell on GLFW 3 (X11, and Wayland through
// XWayland).
//
// Keeps the Windows shell's order of operations: window, context, InitGL,
// a loop that polls and draws, then CloseGL, context, window, exit status 1.
// Beyond it: a command line, a whole-number zoom and full screen.
#include <stdio.h>
#include <time.h>

#include <string>

#include "app.h"
#include "driver_tuning.h"
#include "glfw_options.h"
#include "glfw_shell.h"
#include "window_icon.h"


// The zoom without --zoom: the primary monitor's content scale, rounded
// down, at least 1 and no larger than fits the monitor's work area.
static int MonitorZoom()
{
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    if (!monitor)
        return 1;
    float xscale = 1, yscale = 1;
    glfwGetMonitorContentScale(monitor, &xscale, &yscale);
    int zoom = (int)(xscale < yscale ? xscale : yscale);
    int x, y, width, height;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    while (zoom > 1 && (kScreenWidth * zoom > width || kScreenHeight * zoom > height))
        zoom--;
    if (zoom < 1)
        zoom = 1;
    return zoom > kMaxZoom ? kMaxZoom : zoom;
}

// The largest whole zoom at which the picture fits a width x height area.
static int FitZoom(int width, int height)
{
    int fit = width / kScreenWidth < height / kScreenHeight ? width / kScreenWidth : height / kScreenHeight;
    return fit < 1 ? 1 : fit;
}

// The zoom full screen gives on the primary monitor, 0 if it has none.
static int FullScreenZoom()
{
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode *mode = monitor ? glfwGetVideoMode(monitor) : NULL;
    return mode ? FitZoom(mode->width, mode->height) : 0;
}

// Switches between the window at its zoom and full screen on the window's
// monitor (the primary one), where the picture takes the largest whole zoom
// that fits, centred, with black around it: DrawGL clears the whole window.
static void ToggleFullScreen(GLFWwindow *window, int zoom, bool verbose)
{
    if (glfwGetWindowMonitor(window)) {
        glfwSetWindowMonitor(window, NULL, 0, 0, kScreenWidth * zoom, kScreenHeight * zoom, 0);
        PlacePicture(zoom, 0, 0, kScreenHeight * zoom);
        return;
    }
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode *mode = monitor ? glfwGetVideoMode(monitor) : NULL;
    if (!mode)
        return;
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    int width, height;
    glfwGetFramebufferSize(window, &width, &height);
    int fit = FitZoom(width, height);
    PlacePicture(fit, (width - kScreenWidth * fit) / 2, (height - kScreenHeight * fit) / 2, height);
    if (verbose)
        fprintf(stderr, "menu3d: full screen %d x %d, zoom %d\n", width, height, fit);
}

int main(int argc, char **argv)
{
    ShellOptions options;
    std::string error;
    switch (ParseShellOptions(argc, argv, &options, &error)) {
    case kShellHelp:
        fputs(kShellUsage, stdout);
        return kExitInfo;
    case kShellVersion:
        printf("menu3d %s\n", MENU3D_VERSION);
        return kExitInfo;
    case kShellBadUsage:
        fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    case kShellRun:
        break;
    }

    if (!StartShell())
        return kExitStartFailed;
    int zoom = options.zoom ? options.zoom : MonitorZoom();
    // The driver reads its thread count once: a start in full screen draws
    // at the full screen's zoom from the first frame.
    int fullZoom = options.fullScreen ? FullScreenZoom() : 0;
    TuneSoftwareRasterizer(fullZoom > zoom ? fullZoom : zoom);
    GLFWwindow *window = OpenShellWindow(zoom);
    if (!window)
        return kExitStartFailed;
    SetShellWindowIcon(window);
    if (options.verbose)
        fprintf(stderr, "menu3d: window %d x %d, zoom %d\n", kScreenWidth * zoom, kScreenHeight * zoom,
                zoom);
    ReportSoftwareRasterizer(options.verbose);
    if (options.fullScreen)
        ToggleFullScreen(window, zoom, options.verbose);

    InitGL();
    const struct timespec oneMs = {0, 1000000};
    while (true) {
        glfwPollEvents();  // drains the whole burst of queued events
        if (ShellQuitRequested(window))
            break;
        if (ShellFullScreenRequested())
            ToggleFullScreen(window, zoom, options.verbose);
        UpdateGL();
        DrawGL();
        // Present only a drawn frame: an undrawn back buffer holds a stale
        // or undefined picture where buffers are exchanged.
        if (gPass.drew)
            glfwSwapBuffers(window);
        nanosleep(&oneMs, NULL);
    }

    CloseGL();
    CloseShellWindow(window);
    return kExitNormal;
}

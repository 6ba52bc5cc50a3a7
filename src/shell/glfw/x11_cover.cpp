#include "x11_cover.h"

#include <dlfcn.h>

#include <X11/Xlib.h>

// Our own connection to the window's server, and the window; null and 0
// when not watching.
static Display *display;
static Window watched;
static bool covered;

bool WatchWindowCover(GLFWwindow *window)
{
    covered = false;
    // NOTE: looked up rather than linked: GLFW's Wayland build, which can
    // be loaded in place of the X11 one, has no X11 functions.
    typedef Display *(*GetDisplayFn)(void);
    typedef Window (*GetWindowFn)(GLFWwindow *);
    GetDisplayFn getDisplay = (GetDisplayFn)dlsym(RTLD_DEFAULT, "glfwGetX11Display");
    GetWindowFn getWindow = (GetWindowFn)dlsym(RTLD_DEFAULT, "glfwGetX11Window");
    if (!getDisplay || !getWindow)
        return false;
    Display *glfwDisplay = getDisplay();
    Window glfwWindow = glfwDisplay ? getWindow(window) : 0;
    if (!glfwDisplay || !glfwWindow)
        return false;
    display = XOpenDisplay(DisplayString(glfwDisplay));
    if (!display)
        return false;
    watched = glfwWindow;
    XSelectInput(display, watched, VisibilityChangeMask);
    XSync(display, False);
    return true;
}

bool WindowCovered()
{
    if (!display)
        return false;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == VisibilityNotify && event.xvisibility.window == watched)
            covered = event.xvisibility.state == VisibilityFullyObscured;
    }
    return covered;
}

void StopWatchingCover()
{
    if (display)
        XCloseDisplay(display);
    display = NULL;
    watched = 0;
    covered = false;
}

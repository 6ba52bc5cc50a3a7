#include "window_manager.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Atom CheckAtom(Display *display)
{
    return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
}

// The window a window's check property names, 0 if none or gone.
Window CheckOf(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, CheckAtom(display), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = *(Window *)data;
    if (data)
        XFree(data);
    return named;
}

}  // namespace

XWindowId RootWindowManagerCheck(XServer *x)
{
    Display *display = x->Connection();
    return display ? CheckOf(display, DefaultRootWindow(display)) : 0;
}

bool SetRootWindowManagerCheck(XServer *x, XWindowId window)
{
    Display *display = x->Connection();
    if (!display)
        return false;
    Window root = DefaultRootWindow(display);
    if (window == 0) {
        XDeleteProperty(display, root, CheckAtom(display));
    } else {
        Window id = (Window)window;
        XChangeProperty(display, root, CheckAtom(display), XA_WINDOW, 32, PropModeReplace,
                        (const unsigned char *)&id, 1);
    }
    XSync(display, False);
    return true;
}

XWindowId CreatePlainWindow(XServer *x)
{
    Display *display = x->Connection();
    if (!display)
        return 0;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    return window;
}

WindowManager::WindowManager(XServer *x, const std::string &logDir) : x_(x)
{
    Display *display = x->Connection();
    if (!display) {
        error_ = "no X server";
        return;
    }
    // Its own home, so that no user's configuration changes how it behaves.
    std::string home = logDir + "/openbox-home";
    mkdir(home.c_str(), 0700);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, PropertyChangeMask);
    XSync(display, False);
    if (!StartChild({"openbox", "--sm-disable"},
                    {x->Env(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                     "XDG_CACHE_HOME=" + home + "/cache"},
                    logDir + "/openbox.log", logDir + "/openbox.log", &child_)) {
        error_ = "could not start openbox (is it installed?)";
        return;
    }
    // Each change of a root property wakes the wait; the check is read
    // again then, as the manager sets it once it has taken the screen.
    const long long deadline = MonotonicMs() + 30000;
    while (MonotonicMs() < deadline) {
        Window named = CheckOf(display, root);
        if (named && CheckOf(display, named) == named) {
            check_ = named;
            break;
        }
        if (!ChildRunning(child_))
            break;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 200);
    }
    XSelectInput(display, root, NoEventMask);
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    if (!check_)
        error_ = "openbox did not take the screen within 30 s; see " + logDir + "/openbox.log";
}

void WindowManager::Stop()
{
    if (child_.pid > 0) {
        StopChild(&child_, 5000);
        child_.pid = -1;
    }
    check_ = 0;
}

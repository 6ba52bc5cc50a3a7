/*
 * Starts a real window manager as a child process and decides from X properties whether it has
 * taken the screen. The constructor prepares a private home, has ManagerCommand build the command
 * line, starts the child and then watches the root window until its check property names a window
 * that names itself. Success is held in check_ and failure in error_. The free functions read or
 * change the same server state through the XServer's connection, and give 0 or false when there is
 * no connection.
 */
#include "window_manager.h"

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Atom CheckAtom(Display *display)
{
    // False here means the atom is created if no client has interned it yet, so the result can be
    // used for writing too.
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
    // The length of 1 counts 32-bit units, enough for one window id. Type, format and count are
    // all checked, since another client may have stored something else under this name.
    if (XGetWindowProperty(display, window, CheckAtom(display), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = *(Window *)data;
    // Freed apart from the checks above, because data can be set even when they reject it.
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
        // Xlib takes format 32 data as an array of long, so the id is passed as a Window, which
        // has that width, and not as a 32-bit integer.
        XChangeProperty(display, root, CheckAtom(display), XA_WINDOW, 32, PropModeReplace,
                        (const unsigned char *)&id, 1);
    }
    // Waits until the server has handled the change, so that another client looking afterwards
    // sees it.
    XSync(display, False);
    return true;
}

bool WindowIconic(XServer *x, XWindowId window)
{
    Display *display = x->Connection();
    if (!display)
        return false;
    Atom state = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(display, (Window)window, state, 0, 2, False, state, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count >= 1)
        iconic = *(long *)data == IconicState;
    if (data)
        XFree(data);
    return iconic;
}

bool WaitFramed(XServer *x, XWindowId window, int timeoutMs)
{
    Display *display = x->Connection();
    const long long deadline = MonotonicMs() + timeoutMs;
    // The deadline is tested before the first look, so a timeout of 0 returns false even for a
    // framed window.
    while (display && MonotonicMs() < deadline) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XWindowAttributes attributes;
        bool framed = XQueryTree(display, (Window)window, &root, &parent, &children, &count) &&
                      parent != root && XGetWindowAttributes(display, (Window)window, &attributes) &&
                      attributes.map_state == IsViewable;
        if (children)
            XFree(children);
        if (framed)
            return true;
        SleepMs(20);
    }
    return false;
}

XWindowId CreatePlainWindow(XServer *x)
{
    Display *display = x->Connection();
    if (!display)
        return 0;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    // The server has made the window before its id is handed out, so other clients can refer to it
    // at once.
    XSync(display, False);
    return window;
}

const std::vector<std::string> &WindowManagerNames()
{
    static const std::vector<std::string> names = {"openbox", "fluxbox", "icewm",
                                                   "xfwm4",   "metacity", "i3"};
    return names;
}

namespace {

// How to start each manager on its own, with no session around it.
bool ManagerCommand(const std::string &name, const std::string &home, bool replace,
                    std::vector<std::string> *argv, std::vector<std::string> *env)
{
    if (name == "openbox") {
        *argv = {"openbox", "--sm-disable"};
    } else if (name == "fluxbox") {
        *argv = {"fluxbox"};
    } else if (name == "icewm") {
        *argv = {"icewm"};
    } else if (name == "xfwm4") {
        // Its settings come from xfconfd, which a session bus starts; a
        // bus of its own, in its process group, so that it ends with it.
        *argv = {"dbus-run-session", "--", "xfwm4", "--compositor=off"};
        env->push_back("NO_AT_BRIDGE=1");
    } else if (name == "metacity") {
        *argv = {"metacity"};
        env->push_back("GSETTINGS_BACKEND=memory");  // no settings daemon
    } else if (name == "i3") {
        // Without a configuration it starts a wizard; this one has no bar.
        std::string config = home + "/i3.config";
        // The file goes into the manager's home, which the constructor must have created before
        // this call.
        FILE *file = fopen(config.c_str(), "w");
        if (!file)
            return false;
        fputs("font pango:monospace 8\n", file);
        fclose(file);
        *argv = {"i3", "-c", config};
    } else {
        return false;
    }
    // Appended last so that for xfwm4 it reaches the manager itself, not the dbus-run-session that
    // wraps it.
    if (replace)
        argv->push_back("--replace");
    return true;
}

}  // namespace

WindowManager::WindowManager(XServer *x, const std::string &logDir, const std::string &name,
                             bool replace)
    : x_(x), name_(name)
{
    Display *display = x->Connection();
    if (!display) {
        error_ = "no X server";
        return;
    }
    // Its own home, so that no user's configuration changes how it behaves.
    std::string home = logDir + "/" + name + (replace ? "-replacing" : "") + "-home";
    // Makes one level only, so logDir must exist already.
    mkdir(home.c_str(), 0700);
    // StartChild removes a variable whose value is empty, so the manager does not inherit the
    // address of a session bus.
    std::vector<std::string> argv,
        env = {x->Env(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
               "XDG_CACHE_HOME=" + home + "/cache", "DBUS_SESSION_BUS_ADDRESS="};
    if (!ManagerCommand(name, home, replace, &argv, &env)) {
        error_ = "no way known to start " + name;
        return;
    }
    Window root = DefaultRootWindow(display);
    // Remembered because the old manager's check window can still be valid while the new one
    // starts; without it the loop below would accept the old one at once.
    Window before = replace ? CheckOf(display, root) : 0;
    XSelectInput(display, root, PropertyChangeMask);
    // The event selection must be in force before the manager starts, or an early property change
    // could go unreported.
    XSync(display, False);
    std::string log = logDir + "/" + name + ".log";
    if (!StartChild(argv, env, log, log, &child_)) {
        error_ = "could not start " + name + " (is it installed?)";
        return;
    }
    // Each change of a root property wakes the wait; the check is read
    // again then, as the manager sets it once it has taken the screen.
    const long long deadline = MonotonicMs() + 30000;
    while (MonotonicMs() < deadline) {
        Window named = CheckOf(display, root);
        // A property left behind by a manager that has gone may still hold an id, so the named
        // window must also name itself.
        if (named && named != before && CheckOf(display, named) == named) {
            check_ = named;
            break;
        }
        // A manager that has exited will not take the screen, so the rest of the 30 s is not
        // waited out.
        if (!ChildRunning(child_))
            break;
        // Events already read into Xlib's queue would not wake the poll below, and unread ones
        // would wake it every time, so the queue is emptied first.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
        // The 200 ms limit makes the loop look again without an event, which also bounds how late
        // a child's exit is noticed.
        poll(&p, 1, 200);
    }
    // Deselecting, syncing and draining, in this order, leaves no property event of this wait for
    // later users of the connection.
    XSelectInput(display, root, NoEventMask);
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    // Reached after an early exit as well as after the time-out. A child still running keeps its
    // pid in child_, so the destructor stops it.
    if (!check_)
        error_ = name + " did not take the screen within 30 s; see " + log;
}

void WindowManager::Stop()
{
    if (child_.pid > 0) {
        StopChild(&child_, 5000);
        // With the pid cleared, a second call, such as the destructor's after an explicit Stop,
        // does not signal a process again.
        child_.pid = -1;
    }
    check_ = 0;
}

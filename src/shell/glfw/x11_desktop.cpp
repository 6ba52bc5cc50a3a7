#include "x11_desktop.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <thread>

#include "shell_options.h"

// Set by the handler below while a check runs: a window named by a stale
// property is gone, and asking about it gives BadWindow, which Xlib's own
// handler would end the process on.
static bool xErrorSeen;

static int NoteXError(Display *, XErrorEvent *)
{
    xErrorSeen = true;
    return 0;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names: 0 if it has none,
// -1 if the window itself is gone.
static long CheckWindowOf(Display *display, Window window, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = NULL;
    xErrorSeen = false;
    int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data);
    XSync(display, False);
    long named = 0;
    if (xErrorSeen || status != Success)
        named = -1;
    else if (data && type == XA_WINDOW && format == 32 && count == 1)
        named = (long)*(Window *)data;
    if (data)
        XFree(data);
    return named;
}

bool MendWindowManagerCheck()
{
    const char *name = getenv("DISPLAY");
    if (!name || !*name)
        return true;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return true;  // GLFW says why in its own words
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(NoteXError);
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window root = DefaultRootWindow(display);
    bool ok = true;
    XGrabServer(display);
    long named = CheckWindowOf(display, root, check);
    if (named > 0) {
        long confirmed = CheckWindowOf(display, (Window)named, check);
        if (confirmed < 0) {
            // The manager that set it is gone with its window.
            XDeleteProperty(display, root, check);
        } else if (confirmed != named) {
            fprintf(stderr,
                    "%s: the root window's _NET_SUPPORTING_WM_CHECK names window 0x%lx, "
                    "which does not confirm it; GLFW cannot start with it (a window manager "
                    "left it behind: restart one, or remove it with xprop -root -remove "
                    "_NET_SUPPORTING_WM_CHECK)\n",
                    kShellName, (unsigned long)named);
            ok = false;
        }
    }
    XUngrabServer(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok;
}

// libXinerama's screen record and the two calls, taken from the library at
// run time as GLFW does, so that the build needs no more than Xlib.
struct XineramaScreenInfo {
    int screen_number;
    short x_org, y_org, width, height;
};
typedef int (*XineramaIsActiveFn)(Display *);
typedef XineramaScreenInfo *(*XineramaQueryScreensFn)(Display *, int *);

// The server's heads as Xinerama reports them, the primary one first.
static int XineramaHeads(Display *display, Head *heads, int most)
{
    void *library = dlopen("libXinerama.so.1", RTLD_LAZY | RTLD_LOCAL);
    XineramaIsActiveFn isActive =
        library ? (XineramaIsActiveFn)dlsym(library, "XineramaIsActive") : NULL;
    XineramaQueryScreensFn queryScreens =
        library ? (XineramaQueryScreensFn)dlsym(library, "XineramaQueryScreens") : NULL;
    int count = 0;
    XineramaScreenInfo *screens =
        isActive && queryScreens && isActive(display) ? queryScreens(display, &count) : NULL;
    int found = 0;
    for (int i = 0; i < count && found < most; i++)
        heads[found++] = {screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height};
    if (screens)
        XFree(screens);
    if (library)
        dlclose(library);
    return found;
}

bool PrimaryHeadWithoutRandr(Head *head)
{
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return false;
    int opcode, event, error;
    bool found = !XQueryExtension(display, "RANDR", &opcode, &event, &error) &&
                 XineramaHeads(display, head, 1) == 1;
    XCloseDisplay(display);
    return found;
}

bool GlfwIsWaylandBuild()
{
    return dlsym(RTLD_DEFAULT, "glfwGetWaylandDisplay") != NULL;
}

// The line and the end of a lost display, said once: Xlib's handler on
// the loop's thread and the watch below may both find it.
static void EndLost(const char *name)
{
    static std::atomic<bool> said;
    if (said.exchange(true)) {
        while (true)
            pause();  // the other one ends the process
    }
    fprintf(stderr, "%s: X11: the connection to display %s was lost (its server ended)\n",
            kShellName, name);
    // Nothing of the window system can be torn down any more.
    _exit(kExitDisplayLost);
}

static int EndOnIoError(Display *display)
{
    EndLost(display ? DisplayString(display) : "?");
    return 0;
}

void EndOnLostDisplay()
{
    XSetIOErrorHandler(EndOnIoError);
}

// RandR 1.5's monitor record and the two calls, from the library GLFW
// itself loads, taken at run time like Xinerama's.
struct RandrMonitorInfo {
    Atom name;
    Bool primary;
    Bool automatic;
    int noutput;
    int x, y, width, height;
    int mwidth, mheight;
    unsigned long *outputs;
};
typedef RandrMonitorInfo *(*XRRGetMonitorsFn)(Display *, Window, Bool, int *);
typedef void (*XRRFreeMonitorsFn)(RandrMonitorInfo *);

// Squared distance from a point to a rectangle (0 inside).
static long long DistanceTo(const Head &head, int x, int y)
{
    long long dx = x < head.x ? head.x - x : x >= head.x + head.width ? x - (head.x + head.width - 1) : 0;
    long long dy = y < head.y ? head.y - y : y >= head.y + head.height ? y - (head.y + head.height - 1) : 0;
    return dx * dx + dy * dy;
}

// The desktop watcher's connection and what it watches; null while not
// watching. Its own connection, so that reading its events never takes
// GLFW's.
static Display *watcher;
static Window watched;
static Window stampWindow;  // an unmapped window of its own, for timestamps
static Atom frameExtentsAtom, checkAtom, activeWindowAtom, stampAtom;
// Set by the error handler: an error named the watched window.
static bool watchedGone;
// Waits on the watcher's socket for the server's end, beside the loop,
// which may be held inside the driver meanwhile: Mesa's EGL on X11 can
// spend half a minute in a present to a server that has gone. Woken
// through the pipe to stop.
static std::thread lossWatch;
static int stopLossWatch[2] = {-1, -1};

static void WatchForLoss(int connection, int stop, const char *name)
{
    struct pollfd fds[2] = {{connection, POLLRDHUP, 0}, {stop, POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
    }
    if (fds[1].revents)
        return;
    if (fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR))
        EndLost(name);
}

// The heads of the server, RandR 1.5's monitors first, else Xinerama's.
static int ServerHeads(Display *display, Head *heads, int most)
{
    int found = 0;
    void *randr = dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL);
    XRRGetMonitorsFn getMonitors = randr ? (XRRGetMonitorsFn)dlsym(randr, "XRRGetMonitors") : NULL;
    XRRFreeMonitorsFn freeMonitors =
        randr ? (XRRFreeMonitorsFn)dlsym(randr, "XRRFreeMonitors") : NULL;
    int opcode, event, error;
    if (getMonitors && freeMonitors && XQueryExtension(display, "RANDR", &opcode, &event, &error)) {
        int count = 0;
        RandrMonitorInfo *monitors = getMonitors(display, DefaultRootWindow(display), True, &count);
        // The primary monitor first, as Xinerama lists it.
        for (int pass = 0; pass < 2; pass++)
            for (int i = 0; i < count && found < most; i++)
                if ((monitors[i].primary != 0) == (pass == 0) && monitors[i].width > 0 &&
                    monitors[i].height > 0)
                    heads[found++] = {monitors[i].x, monitors[i].y, monitors[i].width,
                                      monitors[i].height, true};
        if (monitors)
            freeMonitors(monitors);
    }
    if (randr)
        dlclose(randr);
    if (found > 0)
        return found;
    return XineramaHeads(display, heads, most);
}

bool MonitorUnderPoint(int x, int y, Head *head)
{
    Display *display = watcher ? watcher : XOpenDisplay(NULL);
    if (!display)
        return false;
    Head heads[16];
    int count = ServerHeads(display, heads, 16);
    if (display != watcher)
        XCloseDisplay(display);
    int best = -1;
    for (int i = 0; i < count; i++)
        if (best < 0 || DistanceTo(heads[i], x, y) < DistanceTo(heads[best], x, y))
            best = i;
    if (best < 0)
        return false;
    *head = heads[best];
    return true;
}

static int NoteWatchedError(Display *, XErrorEvent *error)
{
    if (watched && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable))
        watchedGone = true;
    return 0;
}

void GuardXErrors()
{
    if (watcher)
        XSetErrorHandler(NoteWatchedError);
}

bool WatchDesktop(GLFWwindow *window)
{
    typedef Window (*GetX11WindowFn)(GLFWwindow *);
    GetX11WindowFn getWindow = (GetX11WindowFn)dlsym(RTLD_DEFAULT, "glfwGetX11Window");
    Window id = getWindow ? getWindow(window) : 0;
    if (!id)
        return false;
    watcher = XOpenDisplay(NULL);
    if (!watcher)
        return false;
    watched = id;
    watchedGone = false;
    frameExtentsAtom = XInternAtom(watcher, "_NET_FRAME_EXTENTS", False);
    checkAtom = XInternAtom(watcher, "_NET_SUPPORTING_WM_CHECK", False);
    activeWindowAtom = XInternAtom(watcher, "_NET_ACTIVE_WINDOW", False);
    stampAtom = XInternAtom(watcher, "MENU3D_TIMESTAMP", False);
    Window root = DefaultRootWindow(watcher);
    XSetErrorHandler(NoteWatchedError);
    XSelectInput(watcher, watched, StructureNotifyMask | PropertyChangeMask);
    XSelectInput(watcher, root, StructureNotifyMask);
    XSetWindowAttributes attributes = {};
    attributes.event_mask = PropertyChangeMask;
    stampWindow = XCreateWindow(watcher, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                CWEventMask, &attributes);
    XSync(watcher, False);
    if (pipe2(stopLossWatch, O_CLOEXEC) == 0)
        lossWatch = std::thread(WatchForLoss, ConnectionNumber(watcher), stopLossWatch[0],
                                DisplayString(watcher));
    return !watchedGone;
}

void PollDesktop(DesktopChanges *changes)
{
    *changes = DesktopChanges{};
    if (!watcher)
        return;
    // XPending reads what has come without waiting for more.
    while (XPending(watcher)) {
        XEvent event;
        XNextEvent(watcher, &event);
        switch (event.type) {
        case DestroyNotify:
            if (event.xdestroywindow.window == watched)
                watchedGone = true;
            break;
        case MapNotify:
            if (event.xmap.window == watched)
                changes->mapped = true;
            break;
        case PropertyNotify:
            if (event.xproperty.window == watched && event.xproperty.atom == frameExtentsAtom &&
                event.xproperty.state == PropertyNewValue)
                changes->frameExtents = true;
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == DefaultRootWindow(watcher))
                changes->screenResized = true;
            break;
        default:
            break;
        }
    }
    changes->windowGone = watchedGone;
}

// One 32-bit property of the window: count values into values.
static int CardinalProperty(Window window, Atom property, Atom type, long *values, int count)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = NULL;
    int got = 0;
    if (XGetWindowProperty(watcher, window, property, 0, count, False, type, &actual, &format,
                           &items, &after, &data) == Success &&
        data && actual == type && format == 32) {
        for (unsigned long i = 0; i < items && (int)i < count; i++)
            values[got++] = ((long *)data)[i];
    }
    if (data)
        XFree(data);
    return got;
}

bool FrameExtents(int *left, int *top)
{
    long extents[4];
    if (!watcher || CardinalProperty(watched, frameExtentsAtom, XA_CARDINAL, extents, 4) != 4)
        return false;
    *left = (int)extents[0];
    *top = (int)extents[2];
    return true;
}

bool WindowManagerRunning()
{
    if (!watcher)
        return true;  // nothing to ask: as GLFW found it
    XSetErrorHandler(NoteXError);
    long named = CheckWindowOf(watcher, DefaultRootWindow(watcher), checkAtom);
    bool running = named > 0 && CheckWindowOf(watcher, (Window)named, checkAtom) == named;
    XSetErrorHandler(NoteWatchedError);
    return running;
}

// The server's time now: a property change on a window of its own, whose
// notice carries the time (a round trip to the server, never to a manager).
static Time ServerTime()
{
    XChangeProperty(watcher, stampWindow, stampAtom, XA_INTEGER, 32, PropModeAppend, NULL, 0);
    XFlush(watcher);
    const int kWaitMs = 1000;
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        XEvent event;
        if (XCheckTypedWindowEvent(watcher, stampWindow, PropertyNotify, &event))
            return event.xproperty.time;
        const struct timespec tenMs = {0, 10000000};
        nanosleep(&tenMs, NULL);
    }
    return CurrentTime;
}

void ActivateWindow()
{
    if (!watcher)
        return;
    Time now = ServerTime();
    if (now == CurrentTime)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = watched;
    event.xclient.message_type = activeWindowAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // from an application
    event.xclient.data.l[1] = (long)now;
    XSendEvent(watcher, DefaultRootWindow(watcher), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(watcher);
}

void AskFullScreenState(bool on)
{
    if (!watcher)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = watched;
    event.xclient.message_type = XInternAtom(watcher, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;  // add, remove
    event.xclient.data.l[1] = (long)XInternAtom(watcher, "_NET_WM_STATE_FULLSCREEN", False);
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(watcher, DefaultRootWindow(watcher), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(watcher);
}

void StopWatchingDesktop()
{
    if (!watcher)
        return;
    if (lossWatch.joinable()) {
        char byte = 0;
        if (write(stopLossWatch[1], &byte, 1) == 1)
            lossWatch.join();
        else
            lossWatch.detach();
        close(stopLossWatch[0]);
        close(stopLossWatch[1]);
    }
    XDestroyWindow(watcher, stampWindow);
    XCloseDisplay(watcher);
    watcher = NULL;
    watched = 0;
}

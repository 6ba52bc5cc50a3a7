/*
 * Runs a private X display, either Xvfb or headless Weston with XWayland, and lets a test find
 * windows on it, read their properties, take their pixels and send them input. The constructor
 * starts the server, learns its display name and opens one Xlib connection, display_, which the
 * window queries share; a failed start leaves its reason in error_. Keys and clicks go through
 * separate xdotool processes instead, with their messages logged in logDir_. The destructor closes
 * the connection before it stops the server, and KillServer is the abrupt alternative that
 * abandons the connection.
 */
#include "xserver.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <deque>

// Windows vanish under the tests' feet (that is what a quit does), and
// Xlib's default handler ends the process on the first BadWindow. The calls
// that can meet a gone window check their results instead.
static int IgnoreXError(Display *, XErrorEvent *)
{
    // Xlib ignores the value. Returning at all is what matters: the failed call then comes back to
    // its caller with a zero or null result.
    return 0;
}

XServer::XServer(const std::string &logDir, int width, int height, XBackend backend,
                 const std::vector<std::string> &xvfbArgs)
    : logDir_(logDir), backend_(backend)
{
    // The handler belongs to the whole process, not to one connection, so it is in place before
    // any display is opened.
    XSetErrorHandler(IgnoreXError);
    bool started = backend == XBackend::Xvfb ? StartXvfb(width, height, xvfbArgs)
                                             : StartWeston(width, height);
    if (!started)
        return;
    // This time is on top of the up to 30 s that the start itself may have waited, so the
    // constructor can take about a minute before it gives up.
    const long long deadline = MonotonicMs() + 30000;
    while (MonotonicMs() < deadline) {
        display_ = XOpenDisplay(name_.c_str());
        if (display_)
            return;
        SleepMs(50);
    }
    error_ = "the X server on " + name_ + " accepts no connection; see the logs in " + logDir_;
}

bool XServer::StartXvfb(int width, int height, const std::vector<std::string> &extra)
{
    // Xvfb picks a free display number itself and writes it to this pipe
    // once it listens, which is race-free where probing /tmp/.X11-unix is not.
    int fds[2];
    // Both ends start close-on-exec, so the read end does not leak into the server; the write end
    // alone loses the flag below. Its number goes to Xvfb as text, and fork and exec keep that
    // number.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return false;
    }
    fcntl(fds[1], F_SETFD, 0);  // the write end is Xvfb's
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     screen, "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    bool started = StartChild(argv, {}, logDir_ + "/xvfb.log", logDir_ + "/xvfb.log", &server_);
    // The parent's copy has to go: while it is open, the read below would never see end of file if
    // Xvfb died, and the loop would run to its deadline.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        error_ = "could not start Xvfb (is it installed?)";
        return false;
    }

    const long long deadline = MonotonicMs() + 30000;
    std::string number;
    bool complete = false;
    while (!complete && MonotonicMs() < deadline) {
        // Waits in slices of 100 ms, so that the deadline is checked even when nothing arrives; an
        // interrupted poll is just tried again.
        struct pollfd p = {fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // Xvfb ended without a display
        // The newline marks the number as whole. An end of file before it counts as failure, even
        // with some digits read.
        if (c == '\n')
            complete = !number.empty();
        else
            number += c;
    }
    close(fds[0]);
    // server_ keeps its pid here, so the destructor still stops an Xvfb that runs but stays
    // silent.
    if (!complete) {
        error_ = "Xvfb reported no display number; see " + logDir_ + "/xvfb.log";
        return false;
    }
    // "99" followed by a newline gives ":99".
    name_ = ":" + number;
    return true;
}

bool XServer::StartWeston(int width, int height)
{
    // Weston picks a free display number for XWayland and says which in its
    // log; XWayland itself starts on the first connection.
    // Its socket's path must fit a sockaddr_un (108 bytes), which a build
    // under a deep directory would not, so the runtime directory is in /tmp.
    char runtime[] = "/tmp/menu3d-wayland-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array, and makes the directory for
    // this user alone. On failure runtimeDir_ stays empty and the destructor has nothing to
    // remove.
    if (!mkdtemp(runtime)) {
        error_ = std::string("cannot make ") + runtime;
        return false;
    }
    runtimeDir_ = runtime;
    std::string log = logDir_ + "/weston.log";
    // The entries with nothing after '=' remove those variables, so that Weston does not see the
    // desktop session the tests were started from.
    if (!StartChild({"weston", "--backend=headless-backend.so", "--socket=menu3d-wayland",
                     "--xwayland", "--idle-time=0", "--width=" + std::to_string(width),
                     "--height=" + std::to_string(height), "--log=" + log},
                    {"XDG_RUNTIME_DIR=" + runtimeDir_, "WAYLAND_DISPLAY=", "DISPLAY="},
                    logDir_ + "/weston.out", logDir_ + "/weston.out", &server_)) {
        error_ = "could not start weston (is it installed?)";
        return false;
    }
    const std::string said = "xserver listening on display ";
    const long long deadline = MonotonicMs() + 30000;
    while (MonotonicMs() < deadline) {
        std::string text = ReadFile(log);
        size_t at = text.find(said);
        if (at != std::string::npos) {
            // The line counts only once its newline is there; otherwise a half-written ":12" could
            // be read as ":1".
            size_t end = text.find('\n', at);
            if (end != std::string::npos) {
                name_ = text.substr(at + said.size(), end - at - said.size());
                return true;
            }
        }
        // A server that has already ended will log nothing more, so this fails at once rather than
        // at the deadline.
        if (!ChildRunning(server_))
            break;
        SleepMs(50);
    }
    error_ = "weston started no XWayland; see " + log;
    return false;
}

// Connections to servers killed on purpose, kept until the process ends
// (see KillServer); held here, in storage that no destructor frees, so
// that they are still reachable then and a leak checker does not count them.
static Display *abandonedDisplays[16];
// Shared by all servers of the process and never lowered. Past 16 a connection is still left open,
// only no longer listed.
static int abandonedCount;

void XServer::KillServer()
{
    KillChild(&server_);
    // NOTE: left open on purpose: XCloseDisplay would meet the broken
    // connection and Xlib would end this process. Its socket is freed
    // with the process.
    if (display_ && abandonedCount < 16)
        abandonedDisplays[abandonedCount++] = display_;
    // With display_ null, FindWindow, WindowExists and ReadFacts answer 0 or false at once, and
    // the destructor does not touch the dead connection.
    display_ = nullptr;
}

std::vector<std::string> XServer::DesktopEnv() const
{
    // The empty entry removes WAYLAND_DISPLAY, so a program that prefers Wayland cannot open its
    // window on the host's compositor. Under Weston the name must match the --socket given in
    // StartWeston, which is looked up in XDG_RUNTIME_DIR.
    if (backend_ == XBackend::Xvfb)
        return {Env(), "WAYLAND_DISPLAY="};
    return {Env(), "WAYLAND_DISPLAY=menu3d-wayland", "XDG_RUNTIME_DIR=" + runtimeDir_};
}


XServer::~XServer()
{
    // Closed while the server still lives, for the reason given in KillServer.
    if (display_)
        XCloseDisplay(display_);
    if (server_.pid > 0) {
        // A clean end removes its lock file and socket; a kill leaves them.
        kill(server_.pid, SIGTERM);
        // WaitChild and KillChild both set the pid to -1 once the child is reaped, so it cannot be
        // signalled again after the number is reused.
        if (!WaitChild(&server_, 5000, nullptr))
            KillChild(&server_);
    }
    if (!runtimeDir_.empty()) {
        // What a killed Weston leaves: its socket, lock file and XWayland's.
        if (DIR *dir = opendir(runtimeDir_.c_str())) {
            while (struct dirent *e = readdir(dir))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                    unlink((runtimeDir_ + "/" + e->d_name).c_str());
            closedir(dir);
        }
        // Removes only an empty directory, and unlink above takes no subdirectories, so one left
        // inside would keep the whole directory.
        rmdir(runtimeDir_.c_str());
    }
}

// WM_NAME, else _NET_WM_NAME (which some programs set alone, Weston's
// output window among them).
static std::string WindowTitle(Display *display, Window window)
{
    char *name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name)
        title = name;
    if (name)
        XFree(name);
    if (!title.empty())
        return title;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // The length is in units of 32 bits, so 256 reads at most 1024 bytes; a longer title is cut
    // there. With format 8, count is a number of bytes.
    if (XGetWindowProperty(display, window, netName, 0, 256, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8 && format == 8)
        title.assign((const char *)data, count);
    if (data)
        XFree(data);
    return title;
}

// Searches the window tree breadth first from the root, so an outer window wins over one nested in
// it with the same title. The whole tree is walked because a window manager may put a program's
// window inside a frame of its own. The title must match exactly.
XWindowId XServer::FindWindow(const std::string &title, int timeoutMs)
{
    if (!display_)
        return 0;
    const long long deadline = MonotonicMs() + timeoutMs;
    while (true) {
        std::deque<Window> pending = {DefaultRootWindow(display_)};
        while (!pending.empty()) {
            Window window = pending.front();
            pending.pop_front();
            XWindowAttributes attributes;
            // A window that has its title but is not yet shown is passed over, and a later round
            // finds it once it and its ancestors are mapped.
            if (WindowTitle(display_, window) == title &&
                XGetWindowAttributes(display_, window, &attributes) &&
                attributes.map_state == IsViewable)
                return window;
            Window root, parent, *children = nullptr;
            unsigned int count = 0;
            // Fails for a window that vanished since it was queued; its branch is then skipped for
            // this round.
            if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
                pending.insert(pending.end(), children, children + count);
                if (children)
                    XFree(children);
            }
        }
        // Checked only after a full pass, so a timeoutMs of 0 still searches once.
        if (MonotonicMs() >= deadline)
            return 0;
        SleepMs(50);
    }
}

bool XServer::WindowExists(XWindowId window)
{
    // A window that exists but is not mapped counts too.
    XWindowAttributes attributes;
    return display_ && XGetWindowAttributes(display_, window, &attributes) != 0;
}

bool XServer::ReadFacts(XWindowId window, WindowFacts *facts)
{
    // If this first query fails, *facts is left as it was; after it, a false result can leave
    // *facts partly filled.
    XWindowAttributes attributes;
    if (!display_ || !XGetWindowAttributes(display_, window, &attributes))
        return false;
    *facts = WindowFacts();
    facts->title = WindowTitle(display_, window);
    facts->width = attributes.width;
    facts->height = attributes.height;
    Window child;
    // The position in attributes is relative to the parent, which may be a frame, so the window's
    // origin is translated to root coordinates.
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &facts->x,
                               &facts->y, &child))
        return false;

    XClassHint hint = {nullptr, nullptr};
    if (XGetClassHint(display_, window, &hint)) {
        facts->instance = hint.res_name ? hint.res_name : "";
        facts->className = hint.res_class ? hint.res_class : "";
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
    }

    XSizeHints sizes;
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &sizes, &supplied)) {
        // The sizes below are copied either way; they mean something only where the matching flag
        // is set.
        facts->hasMinSize = (sizes.flags & PMinSize) != 0;
        facts->hasMaxSize = (sizes.flags & PMaxSize) != 0;
        facts->minWidth = sizes.min_width;
        facts->minHeight = sizes.min_height;
        facts->maxWidth = sizes.max_width;
        facts->maxHeight = sizes.max_height;
    }

    Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    Atom *protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display_, window, &protocols, &count)) {
        for (int i = 0; i < count; i++)
            facts->acceptsDelete = facts->acceptsDelete || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return true;
}

// Counts the zero bits below a colour mask: 0xff00 gives 8. A zero mask gives 0, since the loop
// would otherwise never end.
static int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

bool XServer::SetResources(const std::string &text)
{
    // Xlib reads this property when a program opens its display, so set it before starting the
    // program. The text replaces all earlier resources. Needs an open connection.
    Atom property = XInternAtom(display_, "RESOURCE_MANAGER", False);
    XChangeProperty(display_, DefaultRootWindow(display_), property, XA_STRING, 8,
                    PropModeReplace, (const unsigned char *)text.data(), (int)text.size());
    // Waits until the server has handled the change, so a program started next finds it.
    XSync(display_, False);
    return true;
}

Image XServer::Capture(XWindowId window)
{
    Image image;
    WindowFacts facts;
    if (!ReadFacts(window, &facts))
        return image;
    // The root window's pixels, not the window's own: that is what is on
    // screen, whoever drew it. A rootless XWayland has no picture on its
    // root; there the window's own pixels are what the compositor shows.
    Window source = DefaultRootWindow(display_);
    if (backend_ == XBackend::WestonXWayland) {
        source = (Window)window;
        facts.x = facts.y = 0;
    }
    int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
    int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
    // Clips to the screen, as XGetImage fails for a rectangle reaching beyond it. A window 400
    // wide at x = -10 gives x0 = 0 and x1 = 390: the image is 390 wide and its column 0 is the
    // window's column 10.
    int x0 = facts.x < 0 ? 0 : facts.x, y0 = facts.y < 0 ? 0 : facts.y;
    int x1 = facts.x + facts.width, y1 = facts.y + facts.height;
    x1 = x1 > screenWidth ? screenWidth : x1;
    y1 = y1 > screenHeight ? screenHeight : y1;
    if (x1 <= x0 || y1 <= y0)
        return image;
    XImage *shot = XGetImage(display_, source, x0, y0, (unsigned)(x1 - x0), (unsigned)(y1 - y0),
                             AllPlanes, ZPixmap);
    if (!shot)
        return image;
    int rs = MaskShift(shot->red_mask), gs = MaskShift(shot->green_mask),
        bs = MaskShift(shot->blue_mask);
    unsigned long rm = shot->red_mask >> rs, gm = shot->green_mask >> gs,
                  bm = shot->blue_mask >> bs;
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.rgb.resize((size_t)image.width * image.height * 3);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            unsigned long pixel = XGetPixel(shot, x, y);
            unsigned char *out = &image.rgb[((size_t)y * image.width + x) * 3];
            // Scales each channel to 0..255, rounding down: in a 5-bit channel 31 gives 255 and 16
            // gives 131, while 8-bit values stay as they are. The divisor 1 avoids a division by
            // zero for an empty mask.
            out[0] = (unsigned char)(((pixel >> rs) & rm) * 255 / (rm ? rm : 1));
            out[1] = (unsigned char)(((pixel >> gs) & gm) * 255 / (gm ? gm : 1));
            out[2] = (unsigned char)(((pixel >> bs) & bm) * 255 / (bm ? bm : 1));
        }
    }
    XDestroyImage(shot);
    return image;
}

// Sends what a window manager sends for its close button. The program decides what to do with it,
// so true means sent, not closed.
bool XServer::SendCloseRequest(XWindowId window)
{
    if (!WindowExists(window))
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display_, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    Status sent = XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
    return sent != 0;
}

std::vector<std::string> XServer::XdotoolArgs(XWindowId window, KeyRoute route,
                                              const std::vector<std::string> &action) const
{
    std::string id = std::to_string(window);
    std::vector<std::string> argv = {"xdotool"};
    // Both routes end in one xdotool command line, which runs its parts in order, so the action
    // follows the focus change. The other route is a real click at 120,160 in the window, which
    // the program receives as well.
    if (route == KeyRoute::Focus)
        argv.insert(argv.end(), {"windowfocus", "--sync", id});
    else
        argv.insert(argv.end(), {"mousemove", "--window", id, "120", "160", "click", "1"});
    argv.insert(argv.end(), action.begin(), action.end());
    return argv;
}

bool XServer::Xdotool(XWindowId window, KeyRoute route, const std::vector<std::string> &action)
{
    // A time-out gives -1 and so counts as failure. The log is emptied for each run and shows only
    // the latest.
    return RunChild(XdotoolArgs(window, route, action), {Env()}, "", logDir_ + "/xdotool.log",
                    15000) == 0;
}

bool XServer::SendKeys(XWindowId window, KeyRoute route, const std::vector<std::string> &keys,
                       int delayMs)
{
    std::vector<std::string> action = {"key"};
    // A negative delay leaves xdotool's own default. Long series must fit the 15 s limit of
    // Xdotool: 100 keys at 200 ms would not.
    if (delayMs >= 0)
        action.insert(action.end(), {"--delay", std::to_string(delayMs)});
    action.insert(action.end(), keys.begin(), keys.end());
    return Xdotool(window, route, action);
}

bool XServer::Click(XWindowId window, int x, int y, const std::vector<int> &buttons)
{
    std::vector<std::string> argv = {"xdotool", "mousemove", "--window", std::to_string(window),
                                     std::to_string(x), std::to_string(y)};
    // The buttons are clicked in order at the same point; an empty list only moves the pointer.
    for (int button : buttons)
        argv.insert(argv.end(), {"click", std::to_string(button)});
    return RunChild(argv, {Env()}, "", logDir_ + "/xdotool.log", 15000) == 0;
}

bool XServer::ClickAt(XWindowId window, const std::vector<std::pair<int, int>> &points)
{
    std::vector<std::string> argv = {"xdotool"};
    for (const auto &p : points)
        argv.insert(argv.end(), {"mousemove", "--window", std::to_string(window),
                                 std::to_string(p.first), std::to_string(p.second), "click", "1"});
    return RunChild(argv, {Env()}, "", logDir_ + "/xdotool.log", 15000) == 0;
}

bool XServer::StartHoldKey(XWindowId window, KeyRoute route, const std::string &key, int ms,
                           Child *xdotool)
{
    // One xdotool run, so that the time held is xdotool's sleep and not
    // that plus the start of a second process on a busy machine.
    char seconds[32];
    // xdotool takes seconds: 250 ms becomes "0.250".
    snprintf(seconds, sizeof seconds, "%.3f", ms / 1000.0);
    // Returns once xdotool has started, not when the key is down. FinishHoldKey must follow with
    // the same key and Child.
    return StartChild(XdotoolArgs(window, route, {"keydown", key, "sleep", seconds, "keyup", key}),
                      {Env()}, "", logDir_ + "/xdotool-hold.log", xdotool);
}

bool XServer::FinishHoldKey(const std::string &key, Child *xdotool)
{
    int status = -1;
    bool finished = WaitChild(xdotool, 30000, &status);
    // Does nothing if the wait has reaped it. Otherwise it has to come before the keyup below, so
    // that the first run cannot press the key after its release.
    KillChild(xdotool);
    if (finished && status == 0)
        return true;
    // Released whatever happened, or the server would repeat it forever.
    RunChild({"xdotool", "keyup", key}, {Env()}, "", logDir_ + "/xdotool-up.log", 15000);
    return false;
}

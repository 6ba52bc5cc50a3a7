// A private X server for the end-to-end tests and the benchmarks, and what
// they ask of it: finding the demo's window, reading its properties and
// pixels, sending it keys and a close request.
//
// Every test starts its own Xvfb on a free display number, so parallel runs
// never share a screen, and stops it by its process id. Xlib stays out of
// this header: its macros (None, Bool, Status) collide with GoogleTest.
#ifndef MENU3D_TEST_XSERVER_H
#define MENU3D_TEST_XSERVER_H

#include <string>
#include <utility>
#include <vector>

#include "image.h"
#include "process.h"

typedef unsigned long XWindowId;  // an X window id, 0 for none

// What a window manager, and a user, would learn about a top-level window.
struct WindowFacts {
    std::string title;      // WM_NAME
    std::string instance;   // WM_CLASS, first part
    std::string className;  // WM_CLASS, second part
    int x = 0, y = 0;       // in root coordinates
    int width = 0, height = 0;
    bool hasMinSize = false, hasMaxSize = false;  // WM_NORMAL_HINTS flags
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool acceptsDelete = false;  // WM_PROTOCOLS lists WM_DELETE_WINDOW
};

// How keys reach a window. A GLFW window takes the keyboard focus as asked;
// a Wine window only reliably takes it from a click once it has lost it.
enum class KeyRoute { Focus, Click };

// Which X server: Xvfb, or a Wayland desktop's XWayland (Weston on its
// headless backend, with XWayland started for the X clients), as the
// desktop programs meet it on a Wayland session.
enum class XBackend { Xvfb, WestonXWayland };

class XServer {
public:
    // Starts the server with one screen (Weston: one output) of the given
    // size and waits, bounded, until it accepts a connection. Its log goes
    // to logDir/xvfb.log or logDir/weston.log. xvfbArgs are added to
    // Xvfb's command line (more screens, Xinerama, extensions off).
    explicit XServer(const std::string &logDir, int width = 640, int height = 480,
                     XBackend backend = XBackend::Xvfb,
                     const std::vector<std::string> &xvfbArgs = {});
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool Ok() const { return display_ != nullptr; }
    const std::string &Error() const { return error_; }
    const std::string &Name() const { return name_; }    // ":N"
    std::string Env() const { return "DISPLAY=" + name_; }
    // What a program on this desktop finds in its environment: DISPLAY, and
    // under Weston its Wayland socket too.
    std::vector<std::string> DesktopEnv() const;
    pid_t Pid() const { return server_.pid; }  // Xvfb's, while it runs
    // Kills the server at once, as a crash would, and drops the
    // connection without closing it (Xlib ends a process that closes a
    // connection to a gone server). Nothing works on it afterwards.
    void KillServer();
    // The connection, for queries of the caller's own (a Display *).
    struct _XDisplay *Connection() const { return display_; }

    // The first viewable window titled exactly title, polled for up to
    // timeoutMs; 0 if none appeared.
    XWindowId FindWindow(const std::string &title, int timeoutMs);
    bool WindowExists(XWindowId window);
    bool ReadFacts(XWindowId window, WindowFacts *facts);

    // Replaces the server's resource database (the RESOURCE_MANAGER
    // property that xrdb sets), e.g. "Xft.dpi:\t192\n"; programs started
    // afterwards read it.
    bool SetResources(const std::string &text);

    // The screen's pixels under the window (what a user sees there); an
    // empty image if the window is gone.
    Image Capture(XWindowId window);

    // What a window manager sends for the close button.
    bool SendCloseRequest(XWindowId window);

    // xdotool key names ("Right", "1", "KP_1", "alt+Left", "Escape"), pressed
    // and released one after the other, delayMs apart (xdotool's own pace if
    // negative; 0 types them as fast as the server takes them).
    bool SendKeys(XWindowId window, KeyRoute route, const std::vector<std::string> &keys,
                  int delayMs = -1);
    // Moves the pointer to (x, y) of the window and clicks each button in
    // turn (1 the left button, 4 and 5 a wheel notch up and down), in one
    // xdotool run so they come as fast as a quick hand.
    bool Click(XWindowId window, int x, int y, const std::vector<int> &buttons);
    // The same at several points of the window, one click of button 1 each.
    bool ClickAt(XWindowId window, const std::vector<std::pair<int, int>> &points);
    // Starts an xdotool run that presses key, keeps it down for ms (the
    // server's auto-repeat runs) and releases it, so that the screen can be
    // watched meanwhile. FinishHoldKey waits for it, bounded, and makes sure
    // the key is up whatever happened.
    bool StartHoldKey(XWindowId window, KeyRoute route, const std::string &key, int ms,
                      Child *xdotool);
    bool FinishHoldKey(const std::string &key, Child *xdotool);

private:
    std::vector<std::string> XdotoolArgs(XWindowId window, KeyRoute route,
                                         const std::vector<std::string> &action) const;
    bool Xdotool(XWindowId window, KeyRoute route, const std::vector<std::string> &action);

    bool StartXvfb(int width, int height, const std::vector<std::string> &extra);
    bool StartWeston(int width, int height);

    std::string logDir_;
    XBackend backend_;
    std::string runtimeDir_;  // Weston's XDG_RUNTIME_DIR
    std::string error_;
    std::string name_;
    Child server_;
    struct _XDisplay *display_ = nullptr;
};

#endif

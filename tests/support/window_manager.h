// A real window manager on a test's private X server, as a Linux desktop
// runs one: openbox, fluxbox, icewm, xfwm4, metacity or i3 (tiling), each
// Debian's own, started by the test and stopped by its process id.
//
// Under a window manager every size and place a program asks for is
// answered later, by the manager, in events; the bare server grants each
// at once. Tests of what a user meets on a desktop run under this.
#ifndef MENU3D_TEST_WINDOW_MANAGER_H
#define MENU3D_TEST_WINDOW_MANAGER_H

#include <string>
#include <vector>

#include "process.h"
#include "xserver.h"

class WindowManager {
public:
    // Starts the manager named (one of WindowManagerNames()) on the server
    // with its own configuration home in logDir, and waits, bounded, for
    // the sign that it manages the screen: the root's
    // _NET_SUPPORTING_WM_CHECK naming a window that names itself. With
    // replace, it takes the screen from the manager running there (its
    // --replace), and the sign is a check window other than the old one.
    WindowManager(XServer *x, const std::string &logDir, const std::string &name = "openbox",
                  bool replace = false);
    ~WindowManager() { Stop(); }
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool Ok() const { return check_ != 0; }
    const std::string &Error() const { return error_; }
    // The window its check names, while it runs.
    XWindowId CheckWindow() const { return check_; }

    const std::string &Name() const { return name_; }

    // Ends it with SIGTERM, as a session's logout does, and waits for it.
    void Stop();
    // Lets go of it without stopping it: one that replaced it has ended it.
    void Forget() { child_.pid = -1; check_ = 0; }

private:
    XServer *x_;
    std::string name_;
    std::string error_;
    Child child_;
    XWindowId check_ = 0;
};

// The managers the fixture can start, in the order the tests list them.
const std::vector<std::string> &WindowManagerNames();

// The window the root's _NET_SUPPORTING_WM_CHECK names, 0 if none.
XWindowId RootWindowManagerCheck(XServer *x);
// Sets the root's _NET_SUPPORTING_WM_CHECK to window (0 removes it).
bool SetRootWindowManagerCheck(XServer *x, XWindowId window);

// Whether the window is iconic, as its manager says in its WM_STATE: the
// window gone from the screen, whatever its pixels were.
bool WindowIconic(XServer *x, XWindowId window);

// Waits, bounded, until the window is in a frame (its parent is not the
// root) and viewable: a manager that has just taken the screen has
// framed it. False if it was not by then.
bool WaitFramed(XServer *x, XWindowId window, int timeoutMs);

// A plain top-level window of the test's own connection, never mapped.
XWindowId CreatePlainWindow(XServer *x);

#endif

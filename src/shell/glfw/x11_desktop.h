// What the desktop shell asks of the X server itself, beside GLFW: a check
// of the window manager's traces before GLFW starts, the monitors as the
// server reports them, and a watch on the window and the screen that
// needs no answer from a window manager.
#ifndef MENU3D_X11_DESKTOP_H
#define MENU3D_X11_DESKTOP_H

typedef struct GLFWwindow GLFWwindow;

// Called before glfwInit. A window manager that has exited can leave the
// root window's _NET_SUPPORTING_WM_CHECK naming a window that no longer
// exists (openbox does, even on a clean exit), and GLFW 3.3 then aborts on
// its next X error handler. A check naming a gone window is removed, with
// the server grabbed so that no window manager starting meanwhile loses
// its own; one naming a live window that does not confirm it (no
// manager's check window) cannot be mended safely: then one line on
// stderr names the cause and it returns false. True where there is no X
// display to look at (Wayland alone: GLFW says what it lacks).
bool MendWindowManagerCheck();

struct Head {
    int x, y, width, height;
    bool fromRandr = false;  // a RandR monitor, which GLFW may see too
};

// Where the server reports heads through Xinerama but no monitors through
// RandR (GLFW then sees one monitor the size of the whole root, at a place
// it does not set), the first head, which is the primary one; false where
// RandR reports monitors or there is no such head.
bool PrimaryHeadWithoutRandr(Head *head);

// Whether the loaded GLFW is its Wayland build (Debian's libglfw3-wayland
// in place of libglfw3): the same binary runs on either, and only the
// Wayland build has glfwGetWaylandDisplay. Window sizes there are in the
// compositor's logical units, and there is no X window to watch.
bool GlfwIsWaylandBuild();

// Installed before glfwInit: a lost X connection (the server ended, or the
// connection broke) ends the program at once with one line naming the
// display and the status kExitDisplayLost, in place of Xlib's generic
// message and its exit status 1.
void EndOnLostDisplay();

// The monitor under a point of the root window, as the server reports
// monitors: RandR 1.5's (which include monitors set with xrandr
// --setmonitor, a split screen's halves), else Xinerama's heads; the
// nearest one where none holds the point. False where the server reports
// neither (GLFW's own monitors are then all there is).
bool MonitorUnderPoint(int x, int y, Head *head);

// What happened to the shell's window and the screen since the last poll,
// as the desktop watcher saw it.
struct DesktopChanges {
    bool windowGone;      // destroyed by another client
    bool mapped;          // the window was mapped (first shown, or again)
    bool frameExtents;    // _NET_FRAME_EXTENTS has a value: see FrameExtents
    bool screenResized;   // the root window changed size
};

// Starts watching the shell's X window on a connection
// of its own, which also catches the window's destruction by another
// client: GLFW 3.3 does not report it, and Xlib's default handler ends the
// program on the next error it gives. False, doing nothing, where there is
// no X window (the Wayland build).
bool WatchDesktop(GLFWwindow *window);
// Reads what the watcher's connection has received, without waiting.
void PollDesktop(DesktopChanges *changes);
// The frame's left and top widths the window manager put in
// _NET_FRAME_EXTENTS; false where it has not (yet) set them.
bool FrameExtents(int *left, int *top);
// Whether a window manager runs now: the root's _NET_SUPPORTING_WM_CHECK
// names a live window that confirms it. Managers die and are replaced
// while the program runs; GLFW reads this once, at its start.
bool WindowManagerRunning();
// Asks the window manager to put the window in full screen or take it out
// (_NET_WM_STATE_FULLSCREEN) where it is: on the monitor the manager finds
// it on, with its place before put back by the manager.
void AskFullScreenState(bool on);
// Asks the window manager to activate the window, with a real server
// timestamp (managers refuse requests stamped 0). Nothing without one.
void ActivateWindow();
// Re-installs the watcher's X error handler, which GLFW 3.3 resets to
// Xlib's default after each call it guards: errors about the watched window
// (gone, so its drawable is bad) mark it gone instead of ending the
// program; others are ignored.
void GuardXErrors();
// Stops watching (before the shell destroys its own window).
void StopWatchingDesktop();

#endif

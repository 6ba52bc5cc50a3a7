// What the desktop shell asks of the X server itself, beside GLFW: a check
// of the window manager's traces before GLFW starts, and the heads of a
// screen whose server reports no monitors of its own.
#ifndef MENU3D_X11_DESKTOP_H
#define MENU3D_X11_DESKTOP_H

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
};

// Where the server reports heads through Xinerama but no monitors through
// RandR (GLFW then sees one monitor the size of the whole root, at a place
// it does not set), the first head, which is the primary one; false where
// RandR reports monitors or there is no such head.
bool PrimaryHeadWithoutRandr(Head *head);

#endif

// The GLFW window of the desktop and web shells: the window, its GL
// context, keys translated to Windows virtual-key codes for the scene, and
// pointer input turned into the same key codes.
#ifndef MENU3D_GLFW_SHELL_H
#define MENU3D_GLFW_SHELL_H

#include <GLFW/glfw3.h>

// Initializes GLFW. On failure prints a one-line reason to stderr and
// returns false.
bool StartShell();

// The hints of the shell's window: its pixel format (5-6-5 colour, 16-bit
// depth, no stencil, double buffered), its context's API, and the X11 class
// name, with instanceName as the instance name. The window is made hidden,
// to be placed before it is shown.
void ApplyShellWindowHints(const char *instanceName);

// Creates the window at the top-left corner, its client area zoom x 240 by
// zoom x 320, with its context current and keys, clicks and the wheel
// routed to the scene. On failure prints a one-line reason to stderr,
// terminates GLFW and returns null.
GLFWwindow *OpenShellWindow(int zoom);

// Draws the screen at zoom with its top-left corner at (left, top) of a
// window windowHeight pixels high, and maps the pointer to match. Sets the
// GL viewport, so it is called only when the picture moves or resizes.
void PlacePicture(int zoom, int left, int top, int windowHeight);

// Whether F11 was pressed since the last call.
bool ShellFullScreenRequested();

// Escape was pressed or the window was asked to close.
bool ShellQuitRequested(GLFWwindow *window);

// Releases the context and the window, and GLFW itself.
void CloseShellWindow(GLFWwindow *window);

#endif

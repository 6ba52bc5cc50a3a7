// The GLFW window of the desktop and web shells: the window and its GL
// context, with GLFW's keys, cursor, buttons and wheel handed to the shell
// core (src/shell/core), which turns them into the scene's key codes.
#ifndef MENU3D_GLFW_SHELL_H
#define MENU3D_GLFW_SHELL_H

#include <GLFW/glfw3.h>

#include "key_map.h"
#include "picture.h"

// Initializes GLFW. On failure prints a one-line reason to stderr and
// returns false.
bool StartShell();

// The hints of the shell's window: its pixel format (5-6-5 colour, 16-bit
// depth, no stencil, double buffered), its context's API, and the X11 class
// name, with instanceName as the instance name. The window is made hidden,
// to be placed before it is shown, and of a fixed size (the shell's own
// window is then made resizable).
void ApplyShellWindowHints(const char *instanceName);

// Creates the window, hidden, its client area zoom x 240 by zoom x 320,
// with its context current and keys, clicks and the wheel routed to the
// scene. On failure prints a one-line reason to stderr, terminates GLFW and
// returns null.
GLFWwindow *CreateShellWindow(int zoom);

// CreateShellWindow, then shows the window with its client area at the
// top-left corner.
GLFWwindow *OpenShellWindow(int zoom);

// Fits the picture to the window's framebuffer as it is now (FitPictureTo)
// and the hand to the picture. Returns whether the picture moved.
bool FitPicture(GLFWwindow *window);

// Escape was pressed or the window was asked to close.
bool ShellQuitRequested(GLFWwindow *window);

// Releases the context and the window, and GLFW itself.
void CloseShellWindow(GLFWwindow *window);

#endif

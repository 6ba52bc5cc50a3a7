// The GLFW window of the desktop and web shells: the window, its GL
// context, and keys translated to Windows virtual-key codes for the scene.
#ifndef MENU3D_GLFW_SHELL_H
#define MENU3D_GLFW_SHELL_H

#include <GLFW/glfw3.h>

// Creates the 240 x 320 window at the top-left corner with its context
// current and keys routed to the scene. On failure prints a one-line
// reason to stderr, terminates GLFW and returns null.
GLFWwindow *OpenShellWindow();

// Escape was pressed or the window was asked to close.
bool ShellQuitRequested(GLFWwindow *window);

// Releases the context and the window, and GLFW itself.
void CloseShellWindow(GLFWwindow *window);

#endif

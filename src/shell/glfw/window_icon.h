// The application icon on the desktop shell's window, for the taskbar and
// the window switcher; the web page has its own icons.
#ifndef MENU3D_WINDOW_ICON_H
#define MENU3D_WINDOW_ICON_H

#include <GLFW/glfw3.h>

// Hands GLFW every compiled-in size; the window manager picks among them.
void SetShellWindowIcon(GLFWwindow *window);

#endif

// The GLFW 3.3 pieces that the shared window code uses and that emscripten's
// GLFW port (which implements 3.2) lacks. The web build force-includes this
// header, so glfw_shell.cpp compiles unchanged.
#ifndef MENU3D_WEB_GLFW3_H
#define MENU3D_WEB_GLFW3_H

#include <GLFW/glfw3.h>

#ifndef GLFW_X11_CLASS_NAME
#define GLFW_X11_CLASS_NAME 0x00024001
#define GLFW_X11_INSTANCE_NAME 0x00024002
// A canvas has no window class: the X11 string hints mean nothing here.
static inline void glfwWindowHintString(int hint, const char *value)
{
    (void)hint;
    (void)value;
}
#endif

#ifndef GLFW_MOD_NUM_LOCK
// The port reports no lock state (and has no GLFW_LOCK_KEY_MODS), so the
// shared code reads the keypad as it does without it. That follows NumLock
// all the same: the port names keys by the browser's key codes, which are
// the arrows' for the keypad's 8, 2, 4 and 6 with NumLock off.
#define GLFW_MOD_CAPS_LOCK 0x0010
#define GLFW_MOD_NUM_LOCK 0x0020
#endif

#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR < 3
// The port keeps no error state; a failed call is reported by its result.
static inline int glfwGetError(const char **description)
{
    if (description)
        *description = NULL;
    return 0;
}
#endif

#endif

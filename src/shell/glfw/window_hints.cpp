// The shell window's hints, on their own so that the programs measured
// beside the shell (bench/) ask for the same window without the shell.
#include "glfw_shell.h"
#include "window_names.h"

void ApplyShellWindowHints(const char *instanceName)
{
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);  // placed before it is shown
    glfwWindowHint(GLFW_RED_BITS, 5);
    glfwWindowHint(GLFW_GREEN_BITS, 6);
    glfwWindowHint(GLFW_BLUE_BITS, 5);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    // NOTE: with the default 8 stencil bits GLFW picks a 24-bit depth buffer.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
#ifdef MENU3D_GLES
    // The OpenGL ES 1.1 common profile, which comes through EGL.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
#endif
    // NOTE: the class name takes effect only with the instance name set too.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, MENU3D_WINDOW_CLASS);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, instanceName);
}

// menu3d: the portable desktop shell on GLFW 3 (X11 and Wayland).
//
// Keeps the Windows shell's order of operations: window, context, InitGL,
// a loop that polls and draws, then CloseGL, context, window, exit status 1.
#include <time.h>

#include "app.h"
#include "glfw_shell.h"

int main()
{
    GLFWwindow *window = OpenShellWindow();
    if (!window)
        return 1;

    InitGL();
    const struct timespec oneMs = {0, 1000000};
    while (true) {
        glfwPollEvents();  // drains the whole burst of queued events
        if (ShellQuitRequested(window))
            break;
        UpdateGL();
        DrawGL();
        // Present only a drawn frame: an undrawn back buffer holds a stale
        // or undefined picture where buffers are exchanged.
        if (gPass.drew)
            glfwSwapBuffers(window);
        nanosleep(&oneMs, NULL);
    }

    CloseGL();
    CloseShellWindow(window);
    return 1;
}

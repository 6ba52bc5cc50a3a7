// menu3d-baseline-glfw: the floor under the desktop figures.
//
// The shell's window (GLFW, 240 x 320 at 0,0, the same hints: 5-6-5 colour,
// 16-bit depth, no stencil, double buffered, not resizable, swap interval
// 0) and the shell's loop (poll, quit check, at most one frame per 10 ms,
// sleep 1 ms), but a frame is only a clear and a present. Whatever menu3d
// costs beyond this is the scene's. The clear colour is gray rather than
// black so that a watcher of the screen sees the first presented frame.
#include <stdio.h>
#include <stdint.h>
#include <time.h>

#include "app.h"
#include "bench_window.h"
#include "monotonic.h"


static void OnKey(GLFWwindow *window, int key, int, int action, int)
{
    if (key == GLFW_KEY_ESCAPE && action != GLFW_RELEASE)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}

int main()
{
    if (!glfwInit()) {
        BenchGlfwError("menu3d-baseline-glfw", "Failed to initialize");
        return 1;
    }
    GLFWwindow *window = OpenBenchWindow("menu3d-baseline-glfw", kScreenWidth, kScreenHeight, "menu3d baseline");
    if (!window)
        return 1;
    glfwSetKeyCallback(window, OnKey);
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);

    const struct timespec oneMs = {0, 1000000};
    uint32_t last = 0;
    bool started = false;
    while (true) {
        glfwPollEvents();
        if (glfwWindowShouldClose(window))
            break;
        uint32_t now = (uint32_t)(unsigned long long)MonotonicMs();
        if (!started || now - last >= 10) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glfwSwapBuffers(window);
            last = now;
            started = true;
        }
        nanosleep(&oneMs, NULL);
    }
    CloseBenchWindow(window);
    return 1;  // as the demo does, so both end the same way
}

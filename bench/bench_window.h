// The shell's window for the bench's GLFW programs: the shell's own hints
// (ApplyShellWindowHints), at 0,0, shown, context current, swap interval 0.
#ifndef MENU3D_BENCH_WINDOW_H
#define MENU3D_BENCH_WINDOW_H

#include <stdio.h>

#include "glfw_shell.h"

static inline void BenchGlfwError(const char *program, const char *what)
{
    const char *description = NULL;
    glfwGetError(&description);
    fprintf(stderr, "%s: GLFW: %s: %s\n", program, what,
            description ? description : "unknown error");
}

// glfwInit has run. On failure prints why, terminates GLFW and returns null.
static inline GLFWwindow *OpenBenchWindow(const char *program, int width, int height,
                                          const char *title)
{
    ApplyShellWindowHints(program);
    GLFWwindow *window = glfwCreateWindow(width, height, title, NULL, NULL);
    if (!window) {
        BenchGlfwError(program, "Failed to create the window");
        glfwTerminate();
        return NULL;
    }
    glfwSetWindowPos(window, 0, 0);
    glfwShowWindow(window);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    return window;
}

static inline void CloseBenchWindow(GLFWwindow *window)
{
    glfwMakeContextCurrent(NULL);
    glfwDestroyWindow(window);
    glfwTerminate();
}

#endif

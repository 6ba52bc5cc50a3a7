// The shell's window for the bench's GLFW programs: the same hints as
// menu3d's (5-6-5 colour, 16-bit depth, no stencil, double buffered, not
// resizable), at 0,0, shown, context current, swap interval 0.
#ifndef MENU3D_BENCH_WINDOW_H
#define MENU3D_BENCH_WINDOW_H

#include <stdio.h>

#include <GLFW/glfw3.h>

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
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RED_BITS, 5);
    glfwWindowHint(GLFW_GREEN_BITS, 6);
    glfwWindowHint(GLFW_BLUE_BITS, 5);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "OGLNUMOXU");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, program);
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

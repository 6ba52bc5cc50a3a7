/* Preloaded into a GLFW shell: when the shell first makes its window's
 * context current, writes the context's GL_VERSION to standard error as
 * "gl-version-probe: <version>", so that a test can tell which API it got.
 * Everything else passes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>

typedef struct GLFWwindow GLFWwindow;
typedef const unsigned char *(*GetStringFn)(unsigned int);
typedef void (*MakeCurrentFn)(GLFWwindow *);

enum { kGlVersion = 0x1F02 };

void glfwMakeContextCurrent(GLFWwindow *window)
{
    static int reported;
    MakeCurrentFn next = (MakeCurrentFn)dlsym(RTLD_NEXT, "glfwMakeContextCurrent");
    if (!next)
        return;
    next(window);
    if (window && !reported) {
        /* The GL library the shell itself links: desktop GL or ES. */
        GetStringFn getString = (GetStringFn)dlsym(RTLD_DEFAULT, "glGetString");
        const unsigned char *version = getString ? getString(kGlVersion) : NULL;
        fprintf(stderr, "gl-version-probe: %s\n", version ? (const char *)version : "(none)");
        reported = 1;
    }
}

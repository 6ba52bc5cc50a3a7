// The GLFW window shared by the desktop and web shells.
#include "glfw_shell.h"

#include <stdio.h>

#include "app.h"

static bool quitRequested;  // set by Escape; the close request sets GLFW's own flag

// The Windows virtual-key code of a GLFW key, or 0 for keys Windows would
// not report as a plain key-down.
static uint32_t VirtualKey(int key)
{
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return 0x30 + (uint32_t)(key - GLFW_KEY_0);
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return 0x41 + (uint32_t)(key - GLFW_KEY_A);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return 0x60 + (uint32_t)(key - GLFW_KEY_KP_0);
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F24) {
        // NOTE: Windows reports F10 as a system key, which never reaches the scene.
        return key == GLFW_KEY_F10 ? 0 : 0x70 + (uint32_t)(key - GLFW_KEY_F1);
    }
    switch (key) {
    case GLFW_KEY_LEFT: return 0x25;
    case GLFW_KEY_UP: return 0x26;
    case GLFW_KEY_RIGHT: return 0x27;
    case GLFW_KEY_DOWN: return 0x28;
    case GLFW_KEY_ESCAPE: return 0x1B;
    case GLFW_KEY_BACKSPACE: return 0x08;
    case GLFW_KEY_TAB: return 0x09;
    case GLFW_KEY_ENTER: return 0x0D;
    case GLFW_KEY_KP_ENTER: return 0x0D;
    case GLFW_KEY_LEFT_SHIFT: case GLFW_KEY_RIGHT_SHIFT: return 0x10;
    case GLFW_KEY_LEFT_CONTROL: case GLFW_KEY_RIGHT_CONTROL: return 0x11;
    case GLFW_KEY_PAUSE: return 0x13;
    case GLFW_KEY_CAPS_LOCK: return 0x14;
    case GLFW_KEY_SPACE: return 0x20;
    case GLFW_KEY_PAGE_UP: return 0x21;
    case GLFW_KEY_PAGE_DOWN: return 0x22;
    case GLFW_KEY_END: return 0x23;
    case GLFW_KEY_HOME: return 0x24;
    case GLFW_KEY_PRINT_SCREEN: return 0x2C;
    case GLFW_KEY_INSERT: return 0x2D;
    case GLFW_KEY_DELETE: return 0x2E;
    case GLFW_KEY_LEFT_SUPER: return 0x5B;
    case GLFW_KEY_RIGHT_SUPER: return 0x5C;
    case GLFW_KEY_MENU: return 0x5D;
    case GLFW_KEY_KP_MULTIPLY: return 0x6A;
    case GLFW_KEY_KP_ADD: return 0x6B;
    case GLFW_KEY_KP_SUBTRACT: return 0x6D;
    case GLFW_KEY_KP_DECIMAL: return 0x6E;
    case GLFW_KEY_KP_DIVIDE: return 0x6F;
    case GLFW_KEY_NUM_LOCK: return 0x90;
    case GLFW_KEY_SCROLL_LOCK: return 0x91;
    case GLFW_KEY_SEMICOLON: return 0xBA;
    case GLFW_KEY_EQUAL: return 0xBB;
    case GLFW_KEY_COMMA: return 0xBC;
    case GLFW_KEY_MINUS: return 0xBD;
    case GLFW_KEY_PERIOD: return 0xBE;
    case GLFW_KEY_SLASH: return 0xBF;
    case GLFW_KEY_GRAVE_ACCENT: return 0xC0;
    case GLFW_KEY_LEFT_BRACKET: return 0xDB;
    case GLFW_KEY_BACKSLASH: return 0xDC;
    case GLFW_KEY_RIGHT_BRACKET: return 0xDD;
    case GLFW_KEY_APOSTROPHE: return 0xDE;
    case GLFW_KEY_WORLD_1: return 0xE2;
    default: return 0;  // Alt keys arrive as system keys on Windows; others have no code
    }
}

static void OnKey(GLFWwindow *window, int key, int scancode, int action, int mods)
{
    (void)window;
    (void)scancode;
    // Keys with Alt held are system keys on Windows and never reach the scene.
    if (mods & GLFW_MOD_ALT)
        return;
    uint32_t vk = VirtualKey(key);
    if (vk == 0)
        return;
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        if (vk == 0x1B)
            quitRequested = true;
        else
            KeyControl(vk);
    } else if (action == GLFW_RELEASE) {
        KeyUpControl(vk);
    }
}

static GLFWwindow *Fail(const char *what)
{
    const char *description = NULL;
    glfwGetError(&description);
    fprintf(stderr, "menu3d: GLFW: %s: %s\n", what, description ? description : "unknown error");
    glfwTerminate();
    return NULL;
}

GLFWwindow *OpenShellWindow()
{
    if (!glfwInit())
        return Fail("Failed to initialize");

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
    // NOTE: the class name takes effect only with the instance name set too.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "OGLNUMOXU");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "menu3d");

    GLFWwindow *window = glfwCreateWindow(240, 320, "New MOXU *PLOV*", NULL, NULL);
    if (!window)
        return Fail("Failed to create the window and its GL context");
    glfwSetWindowPos(window, 0, 0);
    glfwShowWindow(window);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);  // the scene's 10 ms clock paces the animation
    glfwSetKeyCallback(window, OnKey);
    return window;
}

bool ShellQuitRequested(GLFWwindow *window)
{
    return quitRequested || glfwWindowShouldClose(window);
}

void CloseShellWindow(GLFWwindow *window)
{
    glfwMakeContextCurrent(NULL);
    glfwDestroyWindow(window);
    glfwTerminate();
}

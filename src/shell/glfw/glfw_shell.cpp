// The GLFW window shared by the desktop and web shells. What it holds is
// GLFW's alone: the window, its callbacks, where GLFW's events happened,
// and the cursor's shape. The rules are the core's.
#include "glfw_shell.h"

#include <stdio.h>

#include "app.h"
#include "pointer.h"
#include "window_names.h"

// The core numbers keys and modifiers as GLFW does, so they pass through.
static_assert(kKeySpace == GLFW_KEY_SPACE && kKeyApostrophe == GLFW_KEY_APOSTROPHE &&
                  kKeyComma == GLFW_KEY_COMMA && kKeySlash == GLFW_KEY_SLASH &&
                  kKey0 == GLFW_KEY_0 && kKey9 == GLFW_KEY_9 && kKeySemicolon == GLFW_KEY_SEMICOLON &&
                  kKeyEqual == GLFW_KEY_EQUAL && kKeyA == GLFW_KEY_A && kKeyZ == GLFW_KEY_Z &&
                  kKeyLeftBracket == GLFW_KEY_LEFT_BRACKET &&
                  kKeyGraveAccent == GLFW_KEY_GRAVE_ACCENT && kKeyWorld1 == GLFW_KEY_WORLD_1,
              "printable keys");
static_assert(kKeyEscape == GLFW_KEY_ESCAPE && kKeyInsert == GLFW_KEY_INSERT &&
                  kKeyRight == GLFW_KEY_RIGHT && kKeyUp == GLFW_KEY_UP && kKeyEnd == GLFW_KEY_END &&
                  kKeyCapsLock == GLFW_KEY_CAPS_LOCK && kKeyPause == GLFW_KEY_PAUSE &&
                  kKeyF1 == GLFW_KEY_F1 && kKeyF10 == GLFW_KEY_F10 && kKeyF11 == GLFW_KEY_F11 &&
                  kKeyF24 == GLFW_KEY_F24 && kKeyKp0 == GLFW_KEY_KP_0 && kKeyKp9 == GLFW_KEY_KP_9 &&
                  kKeyKpDecimal == GLFW_KEY_KP_DECIMAL && kKeyKpEnter == GLFW_KEY_KP_ENTER &&
                  kKeyLeftShift == GLFW_KEY_LEFT_SHIFT && kKeyRightSuper == GLFW_KEY_RIGHT_SUPER &&
                  kKeyMenu == GLFW_KEY_MENU,
              "function keys");
static_assert(kModShift == GLFW_MOD_SHIFT && kModAlt == GLFW_MOD_ALT && kModNumLock == GLFW_MOD_NUM_LOCK &&
                  kKeyReleased == GLFW_RELEASE && kKeyPressed == GLFW_PRESS &&
                  kKeyRepeated == GLFW_REPEAT,
              "modifiers and actions");

// Whether key events carry the NumLock state. GLFW reports the keypad's
// keys by position, KP_4 in both lock states, so without it the keypad
// reads as digits.
static bool lockModsKnown;

// The cursor as the last motion event left it, in window coordinates. A
// press and its release are read where they happened: asking for the
// cursor when the button event is handled gives where it is by then, after
// every later motion of a fast drag.
static double cursorX, cursorY;
static bool cursorKnown;

// The hand over an icon, as over a link; null where the system has none,
// and until a pointer first moves over the window.
// NOTE: GLFW 3.3's Wayland build crashes making a standard cursor where
// the seat has no pointer (a touch screen alone, a headless compositor).
static GLFWcursor *handCursor;
static bool handAsked;
static bool handShown;

static void OnKey(GLFWwindow *window, int key, int scancode, int action, int mods)
{
    (void)window;
    (void)scancode;
    ShellKey(key, (KeyAction)action, mods, lockModsKnown);
}

static void KnowCursor(GLFWwindow *window)
{
    if (!cursorKnown) {
        glfwGetCursorPos(window, &cursorX, &cursorY);
        cursorKnown = true;
    }
}

static void ShowHand(GLFWwindow *window)
{
    KnowCursor(window);
    bool over = PointerOverIcon(cursorX, cursorY);
    if (over != handShown && handCursor) {
        glfwSetCursor(window, over ? handCursor : NULL);
        handShown = over;
    }
}

static void OnCursorPos(GLFWwindow *window, double x, double y)
{
    cursorX = x;
    cursorY = y;
    cursorKnown = true;
    if (!handAsked) {
        handAsked = true;
        handCursor = glfwCreateStandardCursor(GLFW_HAND_CURSOR);
    }
    ShowHand(window);
}

// Touch screens deliver taps and swipes as presses and releases of the
// left button too.
static void OnMouseButton(GLFWwindow *window, int button, int action, int mods)
{
    (void)mods;
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    KnowCursor(window);
    if (action == GLFW_PRESS)
        PointerDown(0, cursorX, cursorY);
    else if (action == GLFW_RELEASE)
        PointerUp(0, cursorX, cursorY);
}

static void OnScroll(GLFWwindow *window, double xoffset, double yoffset)
{
    (void)window;
    (void)xoffset;
    PointerWheel(yoffset, kWheelNotches);
}

static bool Fail(const char *what)
{
    const char *description = NULL;
    glfwGetError(&description);
    fprintf(stderr, "menu3d: GLFW: %s: %s\n", what, description ? description : "unknown error");
    glfwTerminate();
    return false;
}

bool StartShell()
{
    return glfwInit() ? true : Fail("Failed to initialize");
}

GLFWwindow *CreateShellWindow(int zoom)
{
    ApplyShellWindowHints("menu3d");
    // The window manager decides the size; the picture follows it.
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);

    // The scene never sets a viewport: the window's size, which the context
    // takes as its viewport when first made current, is the drawing size.
    GLFWwindow *window = glfwCreateWindow(kScreenWidth * zoom, kScreenHeight * zoom, MENU3D_WINDOW_TITLE,
                                          NULL, NULL);
    if (!window) {
        Fail("Failed to create the window and its GL context");
        return NULL;
    }
    StartPicture(zoom);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);  // the scene's 10 ms clock paces the animation
    glfwSetKeyCallback(window, OnKey);
    glfwSetCursorPosCallback(window, OnCursorPos);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetScrollCallback(window, OnScroll);
#ifdef GLFW_LOCK_KEY_MODS
    glfwSetInputMode(window, GLFW_LOCK_KEY_MODS, GLFW_TRUE);
    lockModsKnown = true;
#endif
    return window;
}

GLFWwindow *OpenShellWindow(int zoom)
{
    GLFWwindow *window = CreateShellWindow(zoom);
    if (window) {
        glfwSetWindowPos(window, 0, 0);
        glfwShowWindow(window);
    }
    return window;
}

bool FitPicture(GLFWwindow *window)
{
    int width, height, unitsWide, unitsHigh;
    glfwGetFramebufferSize(window, &width, &height);
    glfwGetWindowSize(window, &unitsWide, &unitsHigh);
    if (!FitPictureTo(width, height, unitsWide, unitsHigh))
        return false;
    ShowHand(window);
    return true;
}

bool ShellQuitRequested(GLFWwindow *window)
{
    return ShellQuitKeyPressed() || glfwWindowShouldClose(window);
}

void CloseShellWindow(GLFWwindow *window)
{
    glfwMakeContextCurrent(NULL);
    glfwDestroyWindow(window);
    if (handCursor)
        glfwDestroyCursor(handCursor);
    handCursor = NULL;
    handAsked = false;
    glfwTerminate();
}

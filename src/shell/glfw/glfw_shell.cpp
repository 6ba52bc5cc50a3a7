// The GLFW window shared by the desktop and web shells.
#include "glfw_shell.h"

#include <math.h>
#include <stdio.h>

#include "app.h"
#include "gl.h"
#include "pointer.h"

const double kSwipeMin = 24;  // screen pixels a drag must travel to be a swipe

static bool quitRequested;  // set by Escape; the close request sets GLFW's own flag
// F11 presses not yet taken by the shell's loop (never the scene's): each
// one toggles, so two in one pass of the loop must not merge into one.
static int fullScreenPresses;
// Whether key events carry the NumLock state. GLFW reports the keypad's
// keys by position, KP_4 in both lock states, so without it the keypad
// reads as digits.
static bool lockModsKnown;

// Where the 240 x 320 screen lies in the window: its zoom and the offset of
// its top-left corner, in framebuffer pixels, and the framebuffer's height
// (GL counts rows from the bottom). The callbacks take no user data.
static int pictureZoom = 1;
static int pictureLeft = 0;
static int pictureTop = 0;
static int framebufferHeight = kScreenHeight;
// Framebuffer pixels per unit of the cursor's window coordinates, which
// differ where the window system scales windows.
static double pixelsPerUnitX = 1, pixelsPerUnitY = 1;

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

// The keypad's keys as Windows reports them when NumLock is off (or Shift
// is held with it): KP_0 to KP_9 and the decimal key as Insert, End, Down,
// Page Down, Left, Clear, Right, Home, Up, Page Up and Delete.
static const uint32_t kKeypadNavigation[11] = {
    kVkInsert, kVkEnd, kVkDown, kVkNext, kVkLeft, kVkClear, kVkRight, kVkHome, kVkUp, kVkPrior,
    kVkDelete,
};

// The Windows virtual-key code of a GLFW key, or 0 for keys Windows would
// not report as a plain key-down.
static uint32_t VirtualKey(int key, int mods)
{
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return kVk0 + (uint32_t)(key - GLFW_KEY_0);
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return kVkA + (uint32_t)(key - GLFW_KEY_A);
    if ((key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) || key == GLFW_KEY_KP_DECIMAL) {
        int index = key == GLFW_KEY_KP_DECIMAL ? 10 : key - GLFW_KEY_KP_0;
        if (lockModsKnown && (!(mods & GLFW_MOD_NUM_LOCK) || (mods & GLFW_MOD_SHIFT)))
            return kKeypadNavigation[index];
        return index == 10 ? kVkDecimal : kVkNumpad0 + (uint32_t)index;
    }
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F24) {
        // NOTE: Windows reports F10 as a system key, which never reaches the scene.
        return key == GLFW_KEY_F10 ? 0 : kVkF1 + (uint32_t)(key - GLFW_KEY_F1);
    }
    switch (key) {
    case GLFW_KEY_LEFT: return kVkLeft;
    case GLFW_KEY_UP: return kVkUp;
    case GLFW_KEY_RIGHT: return kVkRight;
    case GLFW_KEY_DOWN: return kVkDown;
    case GLFW_KEY_ESCAPE: return kVkEscape;
    case GLFW_KEY_BACKSPACE: return kVkBack;
    case GLFW_KEY_TAB: return kVkTab;
    case GLFW_KEY_ENTER: return kVkReturn;
    case GLFW_KEY_KP_ENTER: return kVkReturn;
    case GLFW_KEY_LEFT_SHIFT: case GLFW_KEY_RIGHT_SHIFT: return kVkShift;
    case GLFW_KEY_LEFT_CONTROL: case GLFW_KEY_RIGHT_CONTROL: return kVkControl;
    case GLFW_KEY_PAUSE: return kVkPause;
    case GLFW_KEY_CAPS_LOCK: return kVkCapital;
    case GLFW_KEY_SPACE: return kVkSpace;
    case GLFW_KEY_PAGE_UP: return kVkPrior;
    case GLFW_KEY_PAGE_DOWN: return kVkNext;
    case GLFW_KEY_END: return kVkEnd;
    case GLFW_KEY_HOME: return kVkHome;
    case GLFW_KEY_PRINT_SCREEN: return kVkSnapshot;
    case GLFW_KEY_INSERT: return kVkInsert;
    case GLFW_KEY_DELETE: return kVkDelete;
    case GLFW_KEY_LEFT_SUPER: return kVkLWin;
    case GLFW_KEY_RIGHT_SUPER: return kVkRWin;
    case GLFW_KEY_MENU: return kVkApps;
    case GLFW_KEY_KP_MULTIPLY: return kVkMultiply;
    case GLFW_KEY_KP_ADD: return kVkAdd;
    case GLFW_KEY_KP_SUBTRACT: return kVkSubtract;
    case GLFW_KEY_KP_DIVIDE: return kVkDivide;
    case GLFW_KEY_NUM_LOCK: return kVkNumLock;
    case GLFW_KEY_SCROLL_LOCK: return kVkScroll;
    case GLFW_KEY_SEMICOLON: return kVkOem1;
    case GLFW_KEY_EQUAL: return kVkOemPlus;
    case GLFW_KEY_COMMA: return kVkOemComma;
    case GLFW_KEY_MINUS: return kVkOemMinus;
    case GLFW_KEY_PERIOD: return kVkOemPeriod;
    case GLFW_KEY_SLASH: return kVkOem2;
    case GLFW_KEY_GRAVE_ACCENT: return kVkOem3;
    case GLFW_KEY_LEFT_BRACKET: return kVkOem4;
    case GLFW_KEY_BACKSLASH: return kVkOem5;
    case GLFW_KEY_RIGHT_BRACKET: return kVkOem6;
    case GLFW_KEY_APOSTROPHE: return kVkOem7;
    case GLFW_KEY_WORLD_1: return kVkOem102;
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
    if (key == GLFW_KEY_F11) {
        if (action == GLFW_PRESS)
            fullScreenPresses++;
        return;
    }
    uint32_t vk = VirtualKey(key, mods);
    if (vk == 0)
        return;
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        if (vk == kVkEscape)
            quitRequested = true;
        else
            KeyControl(vk);
    } else if (action == GLFW_RELEASE) {
        KeyUpControl(vk);
    }
}

// The point of the 240 x 320 screen under the cursor's last known place, in
// its pixels, taken at the centre of the framebuffer pixel there.
static void CursorOnPicture(GLFWwindow *window, double *x, double *y)
{
    if (!cursorKnown) {
        glfwGetCursorPos(window, &cursorX, &cursorY);
        cursorKnown = true;
    }
    double px = floor(cursorX * pixelsPerUnitX), py = floor(cursorY * pixelsPerUnitY);
    *x = (px + 0.5 - pictureLeft) / pictureZoom;
    *y = (py + 0.5 - pictureTop) / pictureZoom;
}

// Shows the hand while the pointer is over an icon of the menu.
static void ShowHand(GLFWwindow *window)
{
    double x, y;
    CursorOnPicture(window, &x, &y);
    SceneState state;
    ReadSceneState(&state);
    bool over = state.bUIStart != 0 && IconAtPoint(x, y) != 0;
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

// A press and its release on the same icon select it, as a button does; a
// drag that is mostly vertical is a swipe and steps the column its way
// (upwards moves it up, to the next item). Touch screens deliver taps and
// swipes as these presses and releases too.
static void OnMouseButton(GLFWwindow *window, int button, int action, int mods)
{
    static double pressX, pressY;  // where the left button went down
    static bool pressed;
    (void)mods;
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    double x, y;
    CursorOnPicture(window, &x, &y);
    if (action == GLFW_PRESS) {
        pressX = x;
        pressY = y;
        pressed = true;
        return;
    }
    if (action != GLFW_RELEASE || !pressed)
        return;
    pressed = false;
    double dx = x - pressX, dy = y - pressY;
    if (fabs(dy) >= kSwipeMin && fabs(dy) > 2 * fabs(dx)) {
        PointerStep(dy < 0 ? 1 : -1);
        return;
    }
    if (IconAtPoint(pressX, pressY) == IconAtPoint(x, y))
        PointerSelect(x, y);
}

// One step per notch of the wheel; a touchpad's fractions add up to notches.
static void OnScroll(GLFWwindow *window, double xoffset, double yoffset)
{
    static double notches;  // turned but not yet stepped
    (void)window;
    (void)xoffset;
    notches += yoffset;
    while (notches >= 1) {
        PointerStep(-1);  // away from the user: the previous item, as Up
        notches -= 1;
    }
    while (notches <= -1) {
        PointerStep(1);
        notches += 1;
    }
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
    GLFWwindow *window = glfwCreateWindow(kScreenWidth * zoom, kScreenHeight * zoom, "New MOXU *PLOV*",
                                          NULL, NULL);
    if (!window) {
        Fail("Failed to create the window and its GL context");
        return NULL;
    }
    pictureZoom = zoom;
    pictureLeft = pictureTop = 0;
    framebufferHeight = kScreenHeight * zoom;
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

void PlacePicture(int zoom, int left, int top, int windowHeight)
{
    pictureZoom = zoom;
    pictureLeft = left;
    pictureTop = top;
    framebufferHeight = windowHeight;
    glViewport(left, windowHeight - top - kScreenHeight * zoom, kScreenWidth * zoom, kScreenHeight * zoom);
}

int FitZoom(int width, int height)
{
    int fit = width / kScreenWidth < height / kScreenHeight ? width / kScreenWidth : height / kScreenHeight;
    return fit < 1 ? 1 : fit > kMaxZoom ? kMaxZoom : fit;
}

bool FitPicture(GLFWwindow *window)
{
    int width, height, unitsWide, unitsHigh;
    glfwGetFramebufferSize(window, &width, &height);
    glfwGetWindowSize(window, &unitsWide, &unitsHigh);
    if (width <= 0 || height <= 0)
        return false;  // iconified on some systems: nothing to draw into
    pixelsPerUnitX = unitsWide > 0 ? (double)width / unitsWide : 1;
    pixelsPerUnitY = unitsHigh > 0 ? (double)height / unitsHigh : 1;
    int zoom = FitZoom(width, height);
    // Halves rounded down, so that an odd margin puts the extra pixel on
    // the right and at the bottom, the same on every system.
    int left = (width - kScreenWidth * zoom) / 2, top = (height - kScreenHeight * zoom) / 2;
    // The viewport the context took from the window holds until the
    // picture moves: the plain 240 x 320 window never sets one.
    if (zoom == pictureZoom && left == pictureLeft && top == pictureTop && height == framebufferHeight)
        return false;
    PlacePicture(zoom, left, top, height);
    ShowHand(window);
    return true;
}

int PictureZoom()
{
    return pictureZoom;
}

int ShellFullScreenPresses()
{
    int presses = fullScreenPresses;
    fullScreenPresses = 0;
    return presses;
}

bool ShellQuitRequested(GLFWwindow *window)
{
    return quitRequested || glfwWindowShouldClose(window);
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

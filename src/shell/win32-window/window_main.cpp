// menu3d-window.exe: the portable shell on Win32 + WGL, for Windows users
// who want more than the handset's fixed window of menu3d.exe.
//
// A layer over the shell core (src/shell/core), which holds the rules:
// this file talks to Windows alone. It keeps the order of operations of
// every shell (window, context, InitGL, a loop that drains the messages and
// draws, then CloseGL, context, window, exit status 1) and adds what the
// core offers: a resizable window whose picture takes the largest whole
// zoom that fits, the monitor's scale as the default zoom (per-monitor DPI
// aware by its manifest, following WM_DPICHANGED), full screen as a
// borderless window on the window's monitor, the pointer (mouse, pen and
// touch) and a command line.
//
// Also implements: the tick count, on the multimedia timer's milliseconds.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>
#include <windowsx.h>

#include <stdio.h>

#include <string>

#include "app.h"
#include "key_map.h"
#include "picture.h"
#include "pointer.h"
#include "shell_options.h"
#include "shell_pass.h"
#include "window_console.h"
#include "window_names.h"

// Windows 10's per-monitor DPI calls and Windows 8's pointer calls, looked
// up at run time so that the program still starts where they are missing
// (it is then as DPI-unaware as the system makes it, and the mouse messages
// carry touch too).
typedef UINT(WINAPI *DpiForWindowFn)(HWND);
typedef BOOL(WINAPI *AdjustForDpiFn)(RECT *, DWORD, BOOL, DWORD, UINT);
typedef BOOL(WINAPI *PointerTypeFn)(UINT32, POINTER_INPUT_TYPE *);
static DpiForWindowFn dpiForWindow;
static AdjustForDpiFn adjustForDpi;
static PointerTypeFn pointerType;

// The window procedure takes no user data for these; the loop reads them.
static HWND window;
static HDC dc;
static HGLRC context;
static bool contextReady;  // sizes are fitted only once the context is current
static bool minimised;
static bool closeAsked;
static bool verbose;
static int askedZoom;  // --zoom, or 0 to follow the monitor's scale
// Full screen: the window's style and placement before it, put back after.
static bool fullScreen;
static LONG windowedStyle;
static WINDOWPLACEMENT windowedPlace = {sizeof(WINDOWPLACEMENT), 0, 0, {0, 0}, {0, 0}, {0, 0, 0, 0}};
// The pointer id mouse presses are followed under; pens and fingers have
// the system's ids, which are small numbers.
const int kMouseId = -1;

const DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

uint32_t TickCount()
{
    // GetTickCount moves in steps of the system tick, 10 to 16 ms; the
    // multimedia timer counts every millisecond once timeBeginPeriod(1) ran.
    return timeGetTime();
}

template <class Fn>
static Fn User32Call(const char *name)
{
    FARPROC proc = GetProcAddress(GetModuleHandleA("user32.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

static UINT WindowDpi()
{
    if (dpiForWindow && window)
        return dpiForWindow(window);
    HDC screen = GetDC(NULL);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(NULL, screen);
    return dpi > 0 ? (UINT)dpi : USER_DEFAULT_SCREEN_DPI;
}

static int MonitorZoom(UINT dpi)
{
    return ScaleZoom((double)dpi / USER_DEFAULT_SCREEN_DPI);
}

// The outer size of a windowed window whose client area is zoom times the
// screen at dpi.
static SIZE OuterSize(int zoom, UINT dpi)
{
    RECT rect = {0, 0, kScreenWidth * zoom, kScreenHeight * zoom};
    if (adjustForDpi)
        adjustForDpi(&rect, kWindowedStyle, FALSE, 0, dpi);
    else
        AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    return size;
}

static RECT MonitorArea(bool work)
{
    MONITORINFO info;
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return work ? info.rcWork : info.rcMonitor;
}

// The picture follows the client area, whoever sized it.
static void Refit(int width, int height)
{
    // Per-monitor aware, the pointer's coordinates are the client area's
    // pixels.
    if (!FitPictureTo(width, height, width, height) || !verbose)
        return;
    fprintf(stderr, "%s: %s %d x %d, zoom %d\n", kShellName, fullScreen ? "full screen" : "window",
            width, height, PictureZoom());
    fflush(stderr);
}

static void EnterFullScreen()
{
    windowedStyle = GetWindowLongA(window, GWL_STYLE);
    GetWindowPlacement(window, &windowedPlace);
    RECT area = MonitorArea(false);
    fullScreen = true;
    SetWindowLongA(window, GWL_STYLE, (windowedStyle & ~(LONG)kWindowedStyle) | WS_POPUP);
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

static void LeaveFullScreen()
{
    fullScreen = false;
    SetWindowLongA(window, GWL_STYLE, windowedStyle);
    SetWindowPlacement(window, &windowedPlace);
    SetWindowPos(window, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

// The window moved to a monitor of another scale (or the scale changed):
// the zoom follows the new scale unless one was asked for, and the window
// keeps a client area of its zoom, at the place Windows suggests.
static void FollowDpi(UINT dpi, const RECT *suggested)
{
    if (fullScreen) {
        RECT area = MonitorArea(false);
        SetWindowPos(window, NULL, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SIZE size = OuterSize(askedZoom ? askedZoom : MonitorZoom(dpi), dpi);
    SetWindowPos(window, NULL, suggested->left, suggested->top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

static void UpdateCursor()
{
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    SetCursor(LoadCursorA(NULL, PointerOverIcon(at.x, at.y) ? IDC_HAND : IDC_ARROW));
}

// A pen's or a finger's pointer message; the mouse's own messages carry the
// mouse. Returns false for the mouse, which the default procedure turns
// into those.
static bool OnPointer(UINT message, WPARAM wParam, LPARAM lParam)
{
    UINT32 id = GET_POINTERID_WPARAM(wParam);
    POINTER_INPUT_TYPE type = PT_POINTER;
    if (!pointerType || !pointerType(id, &type) || type == PT_MOUSE)
        return false;
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // on the screen
    ScreenToClient(window, &at);
    if (message == WM_POINTERDOWN)
        PointerDown((int)id, at.x, at.y);
    else if (message == WM_POINTERUP && IS_POINTER_CANCELED_WPARAM(wParam))
        PointerCancel((int)id);
    else if (message == WM_POINTERUP)
        PointerUp((int)id, at.x, at.y);
    else
        PointerCancel((int)id);  // WM_POINTERCAPTURECHANGED
    return true;
}

static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        closeAsked = true;  // the loop ends and tears down in order
        return 0;
    case WM_SIZE:
        minimised = wParam == SIZE_MINIMIZED;
        if (!minimised && contextReady)
            Refit(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DPICHANGED:
        FollowDpi(HIWORD(wParam), (const RECT *)lParam);
        return 0;
    case WM_GETMINMAXINFO: {
        if (fullScreen)
            break;
        SIZE least = OuterSize(1, WindowDpi());
        ((MINMAXINFO *)lParam)->ptMinTrackSize.x = least.cx;
        ((MINMAXINFO *)lParam)->ptMinTrackSize.y = least.cy;
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // DrawGL clears the whole client area
    case WM_KEYDOWN:
        // Bit 30: the key was down already, an auto-repeat.
        ShellVirtualKey((uint32_t)wParam, (lParam & (1L << 30)) ? kKeyRepeated : kKeyPressed);
        return 0;
    case WM_KEYUP:
        ShellVirtualKey((uint32_t)wParam, kKeyReleased);
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(hWnd);  // the release comes here wherever it happens
        PointerDown(kMouseId, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        PointerUp(kMouseId, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        PointerCancel(kMouseId);
        return 0;
    case WM_MOUSEWHEEL:
        PointerWheel((double)GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, kWheelNotches);
        return 0;
    case WM_POINTERDOWN:
    case WM_POINTERUP:
    case WM_POINTERCAPTURECHANGED:
        if (OnPointer(message, wParam, lParam))
            return 0;
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            UpdateCursor();
            return TRUE;
        }
        break;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// The pixel format every shell asks for: 16-bit colour and depth, double
// buffered.
static bool EnableOpenGL()
{
    dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd;
    ZeroMemory(&pfd, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd))
        return false;
    context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context))
        return false;
    // The scene's 10 ms clock paces the animation, not the display.
    typedef BOOL(WINAPI * SwapIntervalFn)(int);
    PROC proc = wglGetProcAddress("wglSwapIntervalEXT");
    if (SwapIntervalFn swapInterval = reinterpret_cast<SwapIntervalFn>(reinterpret_cast<void (*)()>(proc)))
        swapInterval(0);
    return true;
}

static void DisableOpenGL()
{
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
}

// A failed start: says why in the subsystem's words, with the system's
// text for its error.
static int StartFailed(const char *what)
{
    DWORD code = GetLastError();
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text,
                   sizeof text, NULL);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    ShowShellError(std::string(kShellName) + ": " + what + ": " +
                   (reason.empty() ? "error " + std::to_string(code) : reason));
    return kExitStartFailed;
}

int main(int argc, char **argv)
{
    ShellOptions options;
    std::string error;
    switch (ParseShellOptions(argc, argv, &options, &error)) {
    case kShellHelp:
        return ShowShellInfo(ShellUsage(), "usage");
    case kShellVersion:
        return ShowShellInfo(ShellVersion(), "version");
    case kShellBadUsage:
        ShowShellError(error);
        return kExitUsage;
    case kShellRun:
        break;
    }
    verbose = options.verbose;
    askedZoom = options.zoom;
    // What it says it chose, and a --zoom it brings down, go where a
    // console program's words would.
    if (verbose || askedZoom)
        ConnectConsole();
    dpiForWindow = User32Call<DpiForWindowFn>("GetDpiForWindow");
    adjustForDpi = User32Call<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    pointerType = User32Call<PointerTypeFn>("GetPointerType");

    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSEXA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    // The application icon (the resource file's icon 1), for the caption,
    // the taskbar and Alt+Tab.
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    wc.hIconSm = (HICON)LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                   GetSystemMetrics(SM_CYSMICON), 0);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = MENU3D_WINDOW_CLASS;
    if (!RegisterClassExA(&wc))
        return StartFailed("Win32: Failed to register the window class");

    // Made hidden, so that it is sized for its monitor's scale before it
    // shows.
    window = CreateWindowExA(0, MENU3D_WINDOW_CLASS, MENU3D_WINDOW_TITLE, kWindowedStyle, 0, 0,
                             kScreenWidth, kScreenHeight, NULL, NULL, instance, NULL);
    if (!window)
        return StartFailed("Win32: Failed to create the window");
    UINT dpi = WindowDpi();
    RECT work = MonitorArea(true);
    int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    int zoom = OpeningZoom(askedZoom, MonitorZoom(dpi), FitZoom(workWidth, workHeight), workWidth,
                           workHeight);
    // Its outer corner at the screen's top-left corner, as menu3d.exe's.
    SIZE size = OuterSize(zoom, dpi);
    SetWindowPos(window, NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!EnableOpenGL()) {
        int status = StartFailed("WGL: Failed to create the GL context");
        DestroyWindow(window);
        return status;
    }
    // The context took the client area as its viewport.
    StartPicture(zoom);
    contextReady = true;
    if (verbose) {
        fprintf(stderr, "%s: window %d x %d, zoom %d (%u dpi)\n", kShellName, kScreenWidth * zoom,
                kScreenHeight * zoom, zoom, dpi);
        fflush(stderr);
    }
    ShowWindow(window, SW_SHOW);
    if (options.fullScreen)
        EnterFullScreen();
    RECT client;
    GetClientRect(window, &client);
    Refit(client.right, client.bottom);

    InitGL();
    timeBeginPeriod(1);  // Sleep(1) and the tick count in milliseconds
    while (true) {
        // A minimised window shows nothing: the loop waits for a message.
        if (minimised)
            WaitMessage();
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                closeAsked = true;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (closeAsked || ShellQuitKeyPressed())
            break;
        // Each press toggles, and Windows answers each at once.
        if (ShellFullScreenPresses() % 2) {
            if (fullScreen)
                LeaveFullScreen();
            else
                EnterFullScreen();
        }
        if (RunScenePass(!minimised))
            SwapBuffers(dc);
        if (!minimised)
            Sleep(1);
    }
    timeEndPeriod(1);

    CloseGL();
    DisableOpenGL();
    DestroyWindow(window);
    return kExitNormal;
}

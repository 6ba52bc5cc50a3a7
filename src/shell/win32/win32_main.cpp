// menu3d.exe: the Windows shell (Win32 + WGL).
//
// One window with a 240 x 320 client area at the top-left corner of the
// screen, a double-buffered GL context bound to it, and a message loop that
// never waits: each pass either handles one message or lets the scene
// update and draw, swaps and sleeps 1 ms. Results of the window system and
// WGL are not tested; every quit ends the process with exit status 1.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdlib.h>

#include "app.h"
#include "window_names.h"

uint32_t TickCount()
{
    return GetTickCount();
}

static void EnableOpenGL(HWND hWnd, HDC *hDC, HGLRC *hRC)
{
    *hDC = GetDC(hWnd);

    PIXELFORMATDESCRIPTOR pfd;
    ZeroMemory(&pfd, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(*hDC, &pfd);
    SetPixelFormat(*hDC, format, &pfd);

    *hRC = wglCreateContext(*hDC);
    wglMakeCurrent(*hDC, *hRC);
}

static void DisableOpenGL(HWND hWnd, HDC hDC, HGLRC hRC)
{
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(hRC);
    ReleaseDC(hWnd, hDC);
}

static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);  // the window stays until the loop has ended
        return 0;
    case WM_DESTROY:
        exit(1);
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            PostQuitMessage(0);
        else
            KeyControl((uint32_t)wParam);
        return 0;
    case WM_KEYUP:
        KeyUpControl((uint32_t)wParam);
        return 0;
    default:
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;

    WNDCLASSA wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = MENU3D_WINDOW_CLASS;
    RegisterClassA(&wc);

    HWND hWnd = CreateWindowExA(0, MENU3D_WINDOW_CLASS, MENU3D_WINDOW_TITLE,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,  // 0x90C80000
                                0, 0, kScreenWidth, kScreenHeight, NULL, NULL, hInstance, NULL);

    // Grow the outer size so that the client area is exactly 240 x 320.
    DWORD style = (DWORD)GetWindowLongA(hWnd, GWL_STYLE);
    BOOL hasMenu = GetMenu(hWnd) != NULL;
    RECT rect = {0, 0, kScreenWidth, kScreenHeight};
    AdjustWindowRect(&rect, style, hasMenu);
    SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    HDC hDC;
    HGLRC hRC;
    EnableOpenGL(hWnd, &hDC, &hRC);
    InitGL();

    MSG msg;
    BOOL bQuit = FALSE;
    while (!bQuit) {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bQuit = TRUE;
            } else {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        } else {
            UpdateGL();
            DrawGL();
            SwapBuffers(hDC);
            Sleep(1);
        }
    }

    CloseGL();
    DisableOpenGL(hWnd, hDC, hRC);
    // WM_DESTROY ends the process with status 1 inside this call, so the
    // entry function never returns; were it to, the status would be the same.
    DestroyWindow(hWnd);
    return 1;
}

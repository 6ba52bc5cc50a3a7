// A GL context without a window: EGL on Mesa's surfaceless platform, drawing
// into a pbuffer (240 x 320 unless asked otherwise) with the channel and
// depth sizes that the shells' windows get.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "gl.h"
#include "fixed_function.h"  // after gl.h, whose flavour it reads
#include "headless.h"

static EGLDisplay display = EGL_NO_DISPLAY;
static EGLContext context = EGL_NO_CONTEXT;
static EGLSurface surface = EGL_NO_SURFACE;
// The pbuffer's size, which is also the viewport: the scene never sets one.
static int surfaceWidth = kScreenWidth;
static int surfaceHeight = kScreenHeight;

// The API the context is made for: desktop OpenGL, or in the ES build the
// OpenGL ES 1.1 common profile, which the scene draws the same bytes with.
#ifdef MENU3D_GLES
static const EGLenum kApi = EGL_OPENGL_ES_API;
static const EGLint kRenderableBit = EGL_OPENGL_ES_BIT;
static const EGLint kContextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
static const char kBindFailure[] = "Failed to bind the OpenGL ES API";
#else
static const EGLenum kApi = EGL_OPENGL_API;
static const EGLint kRenderableBit = EGL_OPENGL_BIT;
static const EGLint kContextAttribs[] = {EGL_NONE};
static const char kBindFailure[] = "Failed to bind the OpenGL API";
#endif

static const char *EglErrorString(EGLint error)
{
    switch (error) {
    case EGL_SUCCESS: return "Success";
    case EGL_NOT_INITIALIZED: return "EGL is not or could not be initialized";
    case EGL_BAD_ACCESS: return "EGL cannot access a requested resource";
    case EGL_BAD_ALLOC: return "EGL failed to allocate resources";
    case EGL_BAD_ATTRIBUTE: return "An unrecognized attribute or attribute value was passed";
    case EGL_BAD_CONTEXT: return "An EGLContext argument does not name a valid context";
    case EGL_BAD_CONFIG: return "An EGLConfig argument does not name a valid config";
    case EGL_BAD_CURRENT_SURFACE: return "The current surface is no longer valid";
    case EGL_BAD_DISPLAY: return "An EGLDisplay argument does not name a valid display";
    case EGL_BAD_SURFACE: return "An EGLSurface argument does not name a valid surface";
    case EGL_BAD_MATCH: return "Arguments are inconsistent";
    case EGL_BAD_PARAMETER: return "One or more argument values are invalid";
    case EGL_BAD_NATIVE_PIXMAP: return "A native pixmap argument is not valid";
    case EGL_BAD_NATIVE_WINDOW: return "A native window argument is not valid";
    case EGL_CONTEXT_LOST: return "The application must destroy all contexts and reinitialise";
    default: return "Unknown EGL error";
    }
}

static bool Fail(char *err, size_t errSize, const char *what)
{
    snprintf(err, errSize, "EGL: %s: %s", what, EglErrorString(eglGetError()));
    HeadlessClose();
    return false;
}

static int ConfigAttrib(EGLConfig config, EGLint attrib)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attrib, &value);
    return value;
}

bool HeadlessOpen(char *err, size_t errSize, int width, int height)
{
    surfaceWidth = width;
    surfaceHeight = height;
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (!getPlatformDisplay) {
        snprintf(err, errSize, "EGL: eglGetPlatformDisplayEXT is not available");
        return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
    if (display == EGL_NO_DISPLAY)
        return Fail(err, errSize, "Failed to get the surfaceless display");
    if (!eglInitialize(display, NULL, NULL))
        return Fail(err, errSize, "Failed to initialize EGL");
    if (!eglBindAPI(kApi))
        return Fail(err, errSize, kBindFailure);

    // The windows ask for 5-6-5 colour and 16-bit depth (window_hints.cpp),
    // and a 24-bit screen gives them 8 bits per channel with that depth, so
    // the pbuffer takes 8-8-8 too. Mesa lists 10-10-10 configs first.
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, kRenderableBit,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_NONE,
    };
    EGLConfig configs[256];
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, configs, 256, &count) || count == 0)
        return Fail(err, errSize, "Failed to find a pbuffer config");
    EGLConfig chosen = 0;
    bool found = false;
    for (EGLint i = 0; i < count && !found; i++) {
        if (ConfigAttrib(configs[i], EGL_RED_SIZE) == 8 &&
            ConfigAttrib(configs[i], EGL_GREEN_SIZE) == 8 &&
            ConfigAttrib(configs[i], EGL_BLUE_SIZE) == 8 &&
            ConfigAttrib(configs[i], EGL_DEPTH_SIZE) == 16) {
            chosen = configs[i];
            found = true;
        }
    }
    if (!found) {
        snprintf(err, errSize, "EGL: No config with 8-8-8 colour and a 16-bit depth buffer");
        HeadlessClose();
        return false;
    }

    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, chosen, size);
    if (surface == EGL_NO_SURFACE)
        return Fail(err, errSize, "Failed to create the pbuffer");
    context = eglCreateContext(display, chosen, EGL_NO_CONTEXT, kContextAttribs);
    if (context == EGL_NO_CONTEXT)
        return Fail(err, errSize, "Failed to create the context");
    if (!eglMakeCurrent(display, surface, surface, context))
        return Fail(err, errSize, "Failed to make the context current");
    // Such a context draws black frames without a word: never a success.
    if (const char *why = MissingFixedFunction()) {
        snprintf(err, errSize, "GL: %s", why);
        HeadlessClose();
        return false;
    }
    return true;
}

bool HeadlessPresent()
{
    bool swapped = eglSwapBuffers(display, surface) == EGL_TRUE;
    // A pbuffer's swap neither shows nor waits for anything, so without a
    // wait here the driver queues the frames of a long run unfinished, a
    // gigabyte and more of them. A window's present completes its frame.
    glFinish();
    return swapped;
}

void HeadlessReadPixels(unsigned char *rgb)
{
    const size_t row = (size_t)surfaceWidth * 3;
    // Rows of 720 bytes times the zoom fit the default pack alignment of 4.
    glReadPixels(0, 0, surfaceWidth, surfaceHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // GL returns the bottom row first.
    for (int top = 0, bottom = surfaceHeight - 1; top < bottom; top++, bottom--)
        std::swap_ranges(rgb + top * row, rgb + (top + 1) * row, rgb + bottom * row);
}

void HeadlessClose()
{
    if (display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    eglTerminate(display);
    display = EGL_NO_DISPLAY;
    context = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
}

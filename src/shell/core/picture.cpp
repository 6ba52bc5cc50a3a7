#include "picture.h"

#include <math.h>
#include <stdio.h>

#include "app.h"
#include "gl.h"
#include "shell_options.h"

// Where the 240 x 320 screen lies in the framebuffer: its zoom and the
// offset of its top-left corner, in framebuffer pixels, and the
// framebuffer's height (GL counts rows from the bottom). Window callbacks
// take no user data, so this is the one place that knows.
static int pictureZoom = 1;
static int pictureLeft = 0;
static int pictureTop = 0;
static int framebufferHeight = kScreenHeight;
// Framebuffer pixels per unit of the pointer's window coordinates.
static double pixelsPerUnitX = 1, pixelsPerUnitY = 1;

static int ClampZoom(int zoom)
{
    return zoom < 1 ? 1 : zoom > kMaxZoom ? kMaxZoom : zoom;
}

int FitZoom(int width, int height)
{
    int wide = width / kScreenWidth, high = height / kScreenHeight;
    return ClampZoom(wide < high ? wide : high);
}

int ScaleZoom(double scale)
{
    return scale >= kMaxZoom ? kMaxZoom : ClampZoom((int)scale);
}

int OpeningZoom(int asked, int monitorZoom, int fits, int workWidth, int workHeight)
{
    int zoom = asked ? asked : monitorZoom;
    if (fits > 0 && zoom > fits) {
        if (asked)
            fprintf(stderr, "%s: zoom %d does not fit the %d x %d work area; opening at zoom %d\n",
                    kShellName, zoom, workWidth, workHeight, fits);
        zoom = fits;
    }
    return zoom;
}

void StartPicture(int zoom)
{
    pictureZoom = zoom;
    pictureLeft = pictureTop = 0;
    framebufferHeight = kScreenHeight * zoom;
}

void PlacePicture(int zoom, int left, int top, int windowHeight)
{
    pictureZoom = zoom;
    pictureLeft = left;
    pictureTop = top;
    framebufferHeight = windowHeight;
    glViewport(left, windowHeight - top - kScreenHeight * zoom, kScreenWidth * zoom, kScreenHeight * zoom);
}

void SetPointerScale(double x, double y)
{
    pixelsPerUnitX = x > 0 ? x : 1;
    pixelsPerUnitY = y > 0 ? y : 1;
}

bool FitPictureTo(int width, int height, int unitsWide, int unitsHigh)
{
    if (width <= 0 || height <= 0)
        return false;  // nothing to draw into
    SetPointerScale(unitsWide > 0 ? (double)width / unitsWide : 1,
                    unitsHigh > 0 ? (double)height / unitsHigh : 1);
    int zoom = FitZoom(width, height);
    // Halves rounded down, so that an odd margin puts the extra pixel on
    // the right and at the bottom, the same on every system.
    int left = (width - kScreenWidth * zoom) / 2, top = (height - kScreenHeight * zoom) / 2;
    // The viewport the context took from the window holds until the
    // picture moves: the plain 240 x 320 window never sets one.
    if (zoom == pictureZoom && left == pictureLeft && top == pictureTop && height == framebufferHeight)
        return false;
    PlacePicture(zoom, left, top, height);
    return true;
}

int PictureZoom()
{
    return pictureZoom;
}

void WindowToScreen(double windowX, double windowY, double *x, double *y)
{
    double px = floor(windowX * pixelsPerUnitX), py = floor(windowY * pixelsPerUnitY);
    *x = (px + 0.5 - pictureLeft) / pictureZoom;
    *y = (py + 0.5 - pictureTop) / pictureZoom;
}

#include "bench_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "app.h"

// Polled between the program's start and its first frame, so it reads the
// pixels in place where it can rather than one XGetPixel call each: the
// start-up figure is only as fine as this poll.
bool ScreenLit(XServer *x)
{
    Display *d = x->Connection();
    XImage *image = XGetImage(d, DefaultRootWindow(d), 0, 0, kScreenWidth, kScreenHeight, AllPlanes,
                               ZPixmap);
    if (!image)
        return false;
    unsigned long mask = image->red_mask | image->green_mask | image->blue_mask;
    bool lit = false;
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
        for (int y = 0; y < image->height && !lit; y++) {
            const unsigned char *row = (const unsigned char *)image->data + y * image->bytes_per_line;
            for (int i = 0; i < image->width && !lit; i++) {
                const unsigned char *p = row + 4 * i;
                unsigned long pixel = p[0] | (p[1] << 8) | (p[2] << 16) | ((unsigned long)p[3] << 24);
                lit = (pixel & mask) != 0;
            }
        }
    } else {
        for (int y = 0; y < image->height && !lit; y++)
            for (int i = 0; i < image->width && !lit; i++)
                lit = (XGetPixel(image, i, y) & mask) != 0;
    }
    XDestroyImage(image);
    return lit;
}

XWindowId ViewableWindow(XServer *x)
{
    Display *d = x->Connection();
    Window root, parent, *children = nullptr, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; i++) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool StartCountingFrames(XServer *x, XWindowId window, FrameCounter *counter)
{
    Display *d = x->Connection();
    int event = 0, error = 0;
    if (!XDamageQueryExtension(d, &event, &error))
        return false;
    counter->notify = event + XDamageNotify;
    // Raw rectangles: one report for every drawing into the window, never
    // merged with the ones before.
    counter->damage = XDamageCreate(d, (Window)window, XDamageReportRawRectangles);
    TakeFrames(x, counter);
    return counter->damage != 0;
}

long TakeFrames(XServer *x, FrameCounter *counter)
{
    Display *d = x->Connection();
    XSync(d, False);
    long frames = 0;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        // A drawing that damages more than one rectangle reports each, the
        // last without "more".
        if (event.type == counter->notify && !((XDamageNotifyEvent *)&event)->more)
            frames++;
    }
    return frames;
}

void StopCountingFrames(XServer *x, FrameCounter *counter)
{
    if (!counter->damage)
        return;
    XDamageDestroy(x->Connection(), counter->damage);
    XSync(x->Connection(), False);
    counter->damage = 0;
}

XWindowId MapCover(XServer *x, int width, int height)
{
    Display *d = x->Connection();
    Window cover = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, (unsigned)width,
                                       (unsigned)height, 0, 0, WhitePixel(d, DefaultScreen(d)));
    if (!cover)
        return 0;
    XMapRaised(d, cover);
    XSync(d, False);
    return cover;
}

void UnmapCover(XServer *x, XWindowId cover)
{
    Display *d = x->Connection();
    XDestroyWindow(d, cover);
    XSync(d, False);
}

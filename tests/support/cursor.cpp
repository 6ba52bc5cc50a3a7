/*
 * Flattens the cursor the X server is showing into one vector, so two cursors compare as plain
 * values. The reference hand is shown in a temporary window and read through the same function,
 * which gives both pictures the same layout.
 */
#include "cursor.h"

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

std::vector<unsigned long> CursorPicture(XServer *x)
{
    Display *display = x->Connection();
    int event, error;
    std::vector<unsigned long> picture;
    // XFixes has to be queried on a connection before its other requests; event and error only
    // receive its base numbers.
    if (!display || !XFixesQueryExtension(display, &event, &error))
        return picture;
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (!image)
        return picture;
    picture = {image->width, image->height, image->xhot, image->yhot};
    picture.insert(picture.end(), image->pixels,
                   image->pixels + (size_t)image->width * image->height);
    XFree(image);
    return picture;
}

std::vector<unsigned long> HandCursorPicture(XServer *x)
{
    Display *display = x->Connection();
    if (!display)
        return {};
    Window root = DefaultRootWindow(display), child;
    int rootX, rootY, winX, winY;
    unsigned int mask;
    XQueryPointer(display, root, &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;  // no window manager moves it
    attributes.cursor = XCreateFontCursor(display, XC_hand2);
    Window window = XCreateWindow(display, root, 0, 0, 50, 50, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWCursor, &attributes);
    XMapRaised(display, window);
    XWarpPointer(display, None, window, 0, 0, 0, 0, 25, 25);
    // XSync waits until the server has handled the map and the warp; without it the old cursor
    // could be read.
    XSync(display, False);
    std::vector<unsigned long> picture = CursorPicture(x);
    // The picture is already copied, so the window can go.
    XDestroyWindow(display, window);
    XFreeCursor(display, attributes.cursor);
    XWarpPointer(display, None, root, 0, 0, 0, 0, rootX, rootY);
    XSync(display, False);
    return picture;
}

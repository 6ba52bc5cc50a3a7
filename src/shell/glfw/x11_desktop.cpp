#include "x11_desktop.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "shell_options.h"

// Set by the handler below while a check runs: a window named by a stale
// property is gone, and asking about it gives BadWindow, which Xlib's own
// handler would end the process on.
static bool xErrorSeen;

static int NoteXError(Display *, XErrorEvent *)
{
    xErrorSeen = true;
    return 0;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names: 0 if it has none,
// -1 if the window itself is gone.
static long CheckWindowOf(Display *display, Window window, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = NULL;
    xErrorSeen = false;
    int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data);
    XSync(display, False);
    long named = 0;
    if (xErrorSeen || status != Success)
        named = -1;
    else if (data && type == XA_WINDOW && format == 32 && count == 1)
        named = (long)*(Window *)data;
    if (data)
        XFree(data);
    return named;
}

bool MendWindowManagerCheck()
{
    const char *name = getenv("DISPLAY");
    if (!name || !*name)
        return true;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return true;  // GLFW says why in its own words
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(NoteXError);
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window root = DefaultRootWindow(display);
    bool ok = true;
    XGrabServer(display);
    long named = CheckWindowOf(display, root, check);
    if (named > 0) {
        long confirmed = CheckWindowOf(display, (Window)named, check);
        if (confirmed < 0) {
            // The manager that set it is gone with its window.
            XDeleteProperty(display, root, check);
        } else if (confirmed != named) {
            fprintf(stderr,
                    "%s: the root window's _NET_SUPPORTING_WM_CHECK names window 0x%lx, "
                    "which does not confirm it; GLFW cannot start with it (a window manager "
                    "left it behind: restart one, or remove it with xprop -root -remove "
                    "_NET_SUPPORTING_WM_CHECK)\n",
                    kShellName, (unsigned long)named);
            ok = false;
        }
    }
    XUngrabServer(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok;
}

// libXinerama's screen record and the two calls, taken from the library at
// run time as GLFW does, so that the build needs no more than Xlib.
struct XineramaScreenInfo {
    int screen_number;
    short x_org, y_org, width, height;
};
typedef int (*XineramaIsActiveFn)(Display *);
typedef XineramaScreenInfo *(*XineramaQueryScreensFn)(Display *, int *);

bool PrimaryHeadWithoutRandr(Head *head)
{
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return false;
    int opcode, event, error;
    bool found = false;
    if (!XQueryExtension(display, "RANDR", &opcode, &event, &error)) {
        void *library = dlopen("libXinerama.so.1", RTLD_LAZY | RTLD_LOCAL);
        XineramaIsActiveFn isActive =
            library ? (XineramaIsActiveFn)dlsym(library, "XineramaIsActive") : NULL;
        XineramaQueryScreensFn queryScreens =
            library ? (XineramaQueryScreensFn)dlsym(library, "XineramaQueryScreens") : NULL;
        int count = 0;
        XineramaScreenInfo *screens =
            isActive && queryScreens && isActive(display) ? queryScreens(display, &count) : NULL;
        if (screens && count > 0) {
            *head = {screens[0].x_org, screens[0].y_org, screens[0].width, screens[0].height};
            found = true;
        }
        if (screens)
            XFree(screens);
        if (library)
            dlclose(library);
    }
    XCloseDisplay(display);
    return found;
}

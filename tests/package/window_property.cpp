/*
 * Reads a window's icon property through Xlib, once or by polling until it appears, with an empty
 * vector standing for no icon.
 */
#include "window_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "monotonic.h"
#include "process.h"

std::vector<unsigned long> WindowIcon(Display *display, XWindowId window)
{
    Atom atom = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::vector<unsigned long> icon;
    // The length counts 32-bit units, not bytes. A missing property also returns Success, but with
    // format 0, so the format test is needed.
    if (XGetWindowProperty(display, window, atom, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items back as longs.
        const unsigned long *values = reinterpret_cast<const unsigned long *>(data);
        icon.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return icon;
}

std::vector<unsigned long> WaitForWindowIcon(Display *display, XWindowId window, int ms)
{
    std::vector<unsigned long> icon;
    // The deadline is checked before each read, so an ms of zero or less returns empty without
    // asking the server.
    for (const long long deadline = MonotonicMs() + ms; MonotonicMs() < deadline; SleepMs(20)) {
        icon = WindowIcon(display, window);
        if (!icon.empty())
            break;
    }
    return icon;
}

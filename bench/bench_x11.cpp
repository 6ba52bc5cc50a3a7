#include "bench_x11.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "bench_process.h"

// The program's window vanishes while the runner still looks at it; Xlib's
// default handler would end the runner on the first BadWindow.
static int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

bool StartX(const std::string &logPath, BenchX *x, std::string *error)
{
    XSetErrorHandler(IgnoreXError);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = "pipe failed";
        return false;
    }
    fcntl(fds[1], F_SETFD, 0);  // the write end is Xvfb's
    x->pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24",
                    "-br", "-nolisten", "tcp", "-noreset"},
                   {}, NULL, logPath, logPath);
    close(fds[1]);
    if (x->pid < 0) {
        close(fds[0]);
        *error = "could not start Xvfb";
        return false;
    }

    long long deadline = NowNs() + 30000000000LL;
    std::string number;
    bool complete = false;
    while (!complete && NowNs() < deadline) {
        struct pollfd p = {fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (c == '\n')
            complete = !number.empty();
        else
            number += c;
    }
    close(fds[0]);
    if (!complete) {
        *error = "Xvfb reported no display number; see " + logPath;
        StopX(x);
        return false;
    }
    x->name = ":" + number;
    while (NowNs() < deadline) {
        x->display = XOpenDisplay(x->name.c_str());
        if (x->display)
            return true;
        usleep(50000);
    }
    *error = "Xvfb on " + x->name + " accepts no connection; see " + logPath;
    StopX(x);
    return false;
}

void StopX(BenchX *x)
{
    if (x->display)
        XCloseDisplay(x->display);
    x->display = nullptr;
    Stop(x->pid);
    x->pid = -1;
}

bool ScreenLit(BenchX *x)
{
    Display *d = x->display;
    XImage *image = XGetImage(d, DefaultRootWindow(d), 0, 0, 240, 320, AllPlanes, ZPixmap);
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

unsigned long ViewableWindow(BenchX *x)
{
    Display *d = x->display;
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

bool SendCloseRequest(BenchX *x, unsigned long window)
{
    Display *d = x->display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
    return ok != 0;
}

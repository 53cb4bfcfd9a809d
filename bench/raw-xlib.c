/*
 * The floor: the least a program can do to put the same three things on
 * screen. It maps one window, draws three strings in the server's core font
 * when exposed, and exits on the release of a mouse button (the stand-in for
 * Done), printing the three values as the panel would.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "raw-xlib: cannot open the display\n");
        return 1;
    }
    int screen = DefaultScreen(dpy);
    Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 100, 100, 160, 90, 0,
        BlackPixel(dpy, screen), WhitePixel(dpy, screen));
    XStoreName(dpy, win, "Ask");
    XSelectInput(dpy, win, ExposureMask | ButtonReleaseMask);
    XMapWindow(dpy, win);
    GC gc = DefaultGC(dpy, screen);
    const char* lines[] = {"Name: ", "a", "[ ] Verbose"};
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == Expose && ev.xexpose.count == 0) {
            for (int i = 0; i < 3; i++)
                XDrawString(dpy, win, gc, 10, 20 + 22 * i, lines[i], (int)strlen(lines[i]));
            XFlush(dpy);
        } else if (ev.type == ButtonRelease) {
            printf("\na\n\n");
            fflush(stdout);
            break;
        }
    }
    XCloseDisplay(dpy);
    return 0;
}

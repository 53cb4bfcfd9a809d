// Fl_X (the native record of a shown window) is one of FLTK's internals.
#define FL_INTERNALS

#include "host/fltk/FirstFrame.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <poll.h>

#include <chrono>

namespace host {

namespace {

// How long a window manager may take to show a new window before the
// loop carries on without the early frame (FLTK then draws it on the
// Expose, as it would by itself).
const std::chrono::milliseconds kManagerWait(250);
// How long it may take to give the shown window the focus; a manager that
// does not give new windows the focus costs this much before the input
// method is opened (keys wait for it in the connection meanwhile).
const std::chrono::milliseconds kFocusWait(20);

// Waits until the window has an event of the type, reading what the server
// sends meanwhile, and takes it (and, for an Expose, every other one) out
// of the queue; false when none came in time.
bool await(Window xid, int type, std::chrono::milliseconds wait, XEvent* event)
{
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (XCheckTypedWindowEvent(fl_display, xid, type, event)) {
            // The frame drawn next covers all of the window: FLTK need not
            // draw it again for the other parts.
            XEvent more;
            while (type == Expose && XCheckTypedWindowEvent(fl_display, xid, Expose, &more)) {}
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection = {ConnectionNumber(fl_display), POLLIN, 0};
        poll(&connection, 1, int(left.count()) + 1);
    }
}

// A window manager holds the redirection of the root's children's maps
// (only one client can): the map request went to it, not to the server.
bool managerRedirectsMaps()
{
    XWindowAttributes root;
    return XGetWindowAttributes(fl_display, RootWindow(fl_display, fl_screen), &root)
        && (root.all_event_masks & SubstructureRedirectMask);
}

} // namespace

void drawFirstFrame(Fl_Window* window)
{
    Fl_X::i(window)->wait_for_expose = 0;
    Fl::flush();
    if (!managerRedirectsMaps())
        return;
    // The frame just drawn went to a window not yet viewable.
    Window xid = fl_xid(window);
    XEvent event;
    if (!await(xid, Expose, kManagerWait, &event))
        return;
    window->redraw();
    Fl::flush();
    // A manager gives a window it shows the focus right behind the map,
    // and the focused field draws its ring and cursor: that frame too goes
    // out now. No key reaches the window before it has the focus.
    if (!await(xid, FocusIn, kFocusWait, &event))
        return;
    fl_handle(event);
    Fl::flush();
}

} // namespace host

/*
 * Takes an X selection on a connection of its own and answers requests for it from a thread. The
 * constructor does its Xlib calls first and starts the thread last; from then on serve() uses the
 * connection alone, until the destructor has joined it. The pipe in fWake exists to end serve()'s
 * wait, and fServed carries the count back to the test's thread.
 */
#include "tests/support/SelectionOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

namespace {

Display* asDisplay(void* display)
{
    return static_cast<Display*>(display);
}

Atom atom(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// A timestamp from the server: the selection is taken at a real time, so
// that a requestor's conversion at CurrentTime or later finds it.
Time serverTime(Display* display, Window window)
{
    // Appending no bytes changes nothing in the property, yet the server still reports it with a
    // PropertyNotify that carries its time. The window must have PropertyChangeMask selected, or
    // the loop below waits forever.
    XChangeProperty(display, window, atom(display, "KNOBWORK_SELECTION_TIME"), XA_STRING, 8,
        PropModeAppend, nullptr, 0);
    XEvent event;
    for (;;) {
        XWindowEvent(display, window, PropertyChangeMask, &event);
        if (event.type == PropertyNotify)
            return event.xproperty.time;
    }
}

} // namespace

SelectionOwner::SelectionOwner(const std::string& selection, const std::string& bytes)
    : fBytes(bytes)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    fDisplay = display;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // Never mapped: the window is there to own the selection and to receive events. Its event mask
    // is set at creation because serverTime() depends on it.
    fWindow = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
        InputOnly, CopyFromParent, CWEventMask, &attributes);
    fSelection = atom(display, selection.c_str());
    XSetSelectionOwner(display, fSelection, fWindow, serverTime(display, fWindow));
    // XSetSelectionOwner returns no verdict, so the server is asked who owns the selection now.
    fOwns = XGetSelectionOwner(display, fSelection) == fWindow;
    XSync(display, False);
    if (fOwns && pipe(fWake) == 0)
        fThread = std::thread([this] { serve(); });
}

SelectionOwner::~SelectionOwner()
{
    if (fThread.joinable()) {
        char stop = 1;
        // Makes fWake[0] readable, which ends a poll that has no timeout. The join must come
        // before the descriptors and the display are closed, as the thread uses both.
        ssize_t written = write(fWake[1], &stop, 1);
        (void)written;
        fThread.join();
    }
    for (int fd : fWake) {
        if (fd >= 0)
            close(fd);
    }
    if (fDisplay) {
        XDestroyWindow(asDisplay(fDisplay), fWindow);
        XCloseDisplay(asDisplay(fDisplay));
    }
}

void SelectionOwner::serve()
{
    Display* display = asDisplay(fDisplay);
    const char* const textTypes[] = {"UTF8_STRING", "STRING", "TEXT", "text/plain",
        "text/plain;charset=utf-8", "text/plain;charset=UTF-8"};
    for (;;) {
        // Emptied before each poll: events Xlib has already read into its queue no longer make the
        // socket readable, and poll would sleep on them.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            bool served = false;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // None tells the requestor that it was refused; it stays so for a target that is not
            // in the list.
            reply.xselection.property = None;
            // A requestor may name no property; by convention the target's atom then serves as
            // one.
            Atom property = request.property != None ? request.property : request.target;
            if (request.target == atom(display, "TARGETS")) {
                std::vector<Atom> types;
                for (const char* type : textTypes)
                    types.push_back(atom(display, type));
                // Xlib takes items of format 32 as longs, which is what an Atom is, so the vector
                // goes in as it stands.
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(types.data()), int(types.size()));
                reply.xselection.property = property;
            } else {
                for (const char* type : textTypes) {
                    if (request.target != atom(display, type))
                        continue;
                    XChangeProperty(display, request.requestor, property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(fBytes.data()),
                        int(fBytes.size()));
                    reply.xselection.property = property;
                    // Not set for TARGETS, so asking for the list of types does not count.
                    served = true;
                    break;
                }
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            // Counted once the server has queued the answer for the
            // requestor, so that input the test makes afterwards reaches the
            // requestor after it.
            XSync(display, False);
            if (served)
                fServed++;
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {fWake[0], POLLIN, 0}};
        poll(fds, 2, -1);
        if (fds[1].revents)
            return;
    }
}

} // namespace testsupport

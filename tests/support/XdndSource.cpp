#include "tests/support/XdndSource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <poll.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

class Source {
public:
    explicit Source(int timeoutMs)
        : fDeadline(Clock::now() + std::chrono::milliseconds(timeoutMs)) {}
    ~Source()
    {
        if (fDisplay) {
            if (fWindow)
                XDestroyWindow(fDisplay, fWindow);
            XCloseDisplay(fDisplay);
        }
    }

    XdndResult Run(Window target, int x, int y, const std::vector<XdndOffer>& offers);

private:
    Atom atom(const char* name) { return XInternAtom(fDisplay, name, False); }
    void sendToTarget(Atom type, long d0, long d1, long d2, long d3, long d4);
    // Waits for the next event for our window; false on timeout.
    bool nextEvent(XEvent* event);
    void answerRequest(const XSelectionRequestEvent& request, XdndResult* result);
    Time serverTime();

    Clock::time_point fDeadline;
    Display* fDisplay = nullptr;
    Window fWindow = 0;
    Window fTarget = 0;
    const std::vector<XdndOffer>* fOffers = nullptr;
};

void Source::sendToTarget(Atom type, long d0, long d1, long d2, long d3, long d4)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.display = fDisplay;
    event.xclient.window = fTarget;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = d0;
    event.xclient.data.l[1] = d1;
    event.xclient.data.l[2] = d2;
    event.xclient.data.l[3] = d3;
    event.xclient.data.l[4] = d4;
    XSendEvent(fDisplay, fTarget, False, NoEventMask, &event);
    XFlush(fDisplay);
}

bool Source::nextEvent(XEvent* event)
{
    for (;;) {
        if (XPending(fDisplay)) {
            XNextEvent(fDisplay, event);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            fDeadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd pfd { ConnectionNumber(fDisplay), POLLIN, 0 };
        poll(&pfd, 1, int(left));
    }
}

// A timestamp from the server, so that the selection and the drop carry a
// real time the target can ask for the data with.
Time Source::serverTime()
{
    Atom probe = atom("KNOBWORK_XDND_TIME");
    XChangeProperty(fDisplay, fWindow, probe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(fDisplay);
    XEvent event;
    while (nextEvent(&event)) {
        if (event.type == PropertyNotify && event.xproperty.window == fWindow)
            return event.xproperty.time;
    }
    return CurrentTime;
}

void Source::answerRequest(const XSelectionRequestEvent& request, XdndResult* result)
{
    XEvent reply {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = fDisplay;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;

    char* name = XGetAtomName(fDisplay, request.target);
    result->requested = true;
    result->requestedType = name ? name : "";
    if (name)
        XFree(name);

    Atom property = request.property != None ? request.property : request.target;
    if (request.target == atom("TARGETS")) {
        std::vector<Atom> types;
        for (const XdndOffer& offer : *fOffers)
            types.push_back(atom(offer.type.c_str()));
        XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(types.data()), int(types.size()));
        reply.xselection.property = property;
    } else {
        for (const XdndOffer& offer : *fOffers) {
            if (atom(offer.type.c_str()) == request.target) {
                XChangeProperty(fDisplay, request.requestor, property, request.target, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offer.data.data()),
                    int(offer.data.size()));
                reply.xselection.property = property;
                break;
            }
        }
    }
    XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
    XFlush(fDisplay);
}

XdndResult Source::Run(Window target, int x, int y, const std::vector<XdndOffer>& offers)
{
    XdndResult result;
    fDisplay = XOpenDisplay(nullptr);
    if (!fDisplay) {
        result.error = "cannot open the display";
        return result;
    }
    fTarget = target;
    fOffers = &offers;
    XSetWindowAttributes attributes {};
    attributes.event_mask = PropertyChangeMask;
    fWindow = XCreateWindow(fDisplay, DefaultRootWindow(fDisplay), -10, -10, 1, 1, 0,
        CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &attributes);

    std::vector<Atom> types;
    for (const XdndOffer& offer : offers)
        types.push_back(atom(offer.type.c_str()));
    if (types.size() > 3) {
        XChangeProperty(fDisplay, fWindow, atom("XdndTypeList"), XA_ATOM, 32,
            PropModeReplace, reinterpret_cast<unsigned char*>(types.data()), int(types.size()));
    }

    Time now = serverTime();
    XSetSelectionOwner(fDisplay, atom("XdndSelection"), fWindow, now);
    if (XGetSelectionOwner(fDisplay, atom("XdndSelection")) != fWindow) {
        result.error = "could not own XdndSelection";
        return result;
    }

    long version = 5;
    long more = types.size() > 3 ? 1 : 0;
    auto typeAt = [&](size_t i) { return i < types.size() ? long(types[i]) : 0L; };
    sendToTarget(atom("XdndEnter"), long(fWindow), (version << 24) | more,
        typeAt(0), typeAt(1), typeAt(2));
    sendToTarget(atom("XdndPosition"), long(fWindow), 0, (long(x) << 16) | (y & 0xffff),
        long(now), long(atom("XdndActionCopy")));

    XEvent event;
    bool haveStatus = false;
    while (!haveStatus) {
        if (!nextEvent(&event)) {
            result.error = "no XdndStatus from the target";
            sendToTarget(atom("XdndLeave"), long(fWindow), 0, 0, 0, 0);
            return result;
        }
        if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus")) {
            haveStatus = true;
            result.accepted = (event.xclient.data.l[1] & 1) != 0;
        } else if (event.type == SelectionRequest) {
            // Some targets look at the data before they decide.
            answerRequest(event.xselectionrequest, &result);
        }
    }
    if (!result.accepted) {
        sendToTarget(atom("XdndLeave"), long(fWindow), 0, 0, 0, 0);
        result.error = "the target refused the drop";
        return result;
    }

    sendToTarget(atom("XdndDrop"), long(fWindow), 0, long(now), 0, 0);
    while (!result.finished) {
        if (!nextEvent(&event)) {
            result.error = "no XdndFinished from the target";
            return result;
        }
        if (event.type == SelectionRequest)
            answerRequest(event.xselectionrequest, &result);
        else if (event.type == ClientMessage
            && event.xclient.message_type == atom("XdndFinished"))
            result.finished = true;
    }
    return result;
}

} // namespace

XdndResult xdndDrop(unsigned long target, int rootX, int rootY,
    const std::vector<XdndOffer>& offers, int timeoutMs)
{
    Source source(timeoutMs);
    return source.Run(Window(target), rootX, rootY, offers);
}

std::string uriListFor(const std::vector<std::string>& paths)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string list;
    for (const std::string& path : paths) {
        list += "file://";
        for (unsigned char c : path) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.'
                || c == '~';
            if (plain) {
                list += char(c);
            } else {
                list += '%';
                list += hex[c >> 4];
                list += hex[c & 15];
            }
        }
        list += "\r\n";
    }
    return list;
}

} // namespace testsupport

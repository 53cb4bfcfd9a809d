/*
 * Plays one whole drag and drop from the source's side and reports how the target behaved.
 * xdndDrop makes a Source for the call, and its Run claims the selection, sends the enter,
 * position and drop messages in that order and waits for the answers between them. Events are read
 * only in nextEvent, which also serves the data, so the target can fetch it during any wait. The
 * waits share one deadline, and what happened gathers in fResult, which is returned on success and
 * failure alike. uriListFor stands apart and builds data to offer.
 */
#include "tests/support/XdndSource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// An INCR transfer to one requestor: the next piece goes when the requestor
// deletes the property, an empty piece ends it.
struct Incr {
    Window requestor = 0;
    Atom property = None;
    Atom type = None;
    // Borrowed from the caller's offers, which stay alive because the drop runs to its end inside
    // one call.
    const std::string* data = nullptr;
    size_t sent = 0;
    // Set once the empty piece is written; the deletion that follows it completes the transfer.
    bool lastSent = false;
};

class Source {
public:
    // The deadline starts here and not at each wait: if the status takes 4000 of 10000 ms, 6000
    // are left for the rest.
    Source(const XdndOptions& options)
        : fOptions(options),
          fDeadline(Clock::now() + std::chrono::milliseconds(options.timeoutMs))
    {
    }
    ~Source()
    {
        // Without a display there is nothing to undo, and the window has to go while its
        // connection is still open.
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
    // Waits for the next event, and serves the data when it asks for that;
    // false on timeout.
    bool nextEvent(XEvent* event);
    void serve(const XEvent& event);
    void answerRequest(const XSelectionRequestEvent& request);
    void writeData(Window requestor, Atom property, Atom type, const std::string& data);
    void nextPiece(const XPropertyEvent& event);
    Time serverTime();

    XdndOptions fOptions;
    Clock::time_point fDeadline;
    Display* fDisplay = nullptr;
    Window fWindow = 0;
    Window fTarget = 0;
    const std::vector<XdndOffer>* fOffers = nullptr;
    std::vector<Incr> fIncrs;
    bool fServing = true; // false once the source has left
    XdndResult fResult;
};

void Source::sendToTarget(Atom type, long d0, long d1, long d2, long d3, long d4)
{
    XEvent event{};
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
    // With an empty event mask the server delivers the message to the client that created the
    // target window, whatever events that client selected.
    XSendEvent(fDisplay, fTarget, False, NoEventMask, &event);
    XFlush(fDisplay);
}

bool Source::nextEvent(XEvent* event)
{
    for (;;) {
        // Xlib's own queue comes first: an event already read from the socket would not wake
        // poll(). It also means a queued event is handed out even when the deadline has passed.
        while (XPending(fDisplay)) {
            XNextEvent(fDisplay, event);
            serve(*event);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(fDeadline - Clock::now())
                        .count();
        // The cast truncates, so less than one whole millisecond left counts as a timeout.
        if (left <= 0)
            return false;
        pollfd pfd{ConnectionNumber(fDisplay), POLLIN, 0};
        // The result needs no look: data, a timeout or an interrupting signal all lead back to the
        // checks at the top of the loop.
        poll(&pfd, 1, int(left));
    }
}

void Source::serve(const XEvent& event)
{
    if (!fServing)
        return;
    // Writing a piece raises a PropertyNotify too, with the state PropertyNewValue; only the
    // requestor's deletion may release the next piece.
    if (event.type == SelectionRequest)
        answerRequest(event.xselectionrequest);
    else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
        nextPiece(event.xproperty);
}

// A timestamp from the server, so that the selection and the drop carry a
// real time the target can ask for the data with.
Time Source::serverTime()
{
    Atom probe = atom("KNOBWORK_XDND_TIME");
    // Appending zero bytes leaves the content as it is but still makes the server send a
    // PropertyNotify with its time. This relies on the PropertyChangeMask that Run sets on the
    // window.
    XChangeProperty(fDisplay, fWindow, probe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(fDisplay);
    XEvent event;
    while (nextEvent(&event)) {
        if (event.type == PropertyNotify && event.xproperty.window == fWindow)
            return event.xproperty.time;
    }
    return CurrentTime;
}

void Source::writeData(Window requestor, Atom property, Atom type, const std::string& data)
{
    if (fOptions.format == 32) {
        // Xlib takes 32-bit items as longs.
        std::vector<long> items((data.size() + 3) / 4);
        // The first byte goes into the lowest bits and the last item is padded with zeros: "abcde"
        // becomes the two items 0x64636261 and 0x65. Empty data gives no items, as the end of an
        // INCR transfer needs.
        for (size_t i = 0; i < data.size(); i++)
            items[i / 4] |= long(static_cast<unsigned char>(data[i])) << (8 * (i % 4));
        XChangeProperty(fDisplay, requestor, property, type, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(items.data()), int(items.size()));
    } else {
        XChangeProperty(fDisplay, requestor, property, type, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    }
}

void Source::answerRequest(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = fDisplay;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // None means refusal, and it stays so unless data is written below; a type that was not
    // offered is answered this way.
    reply.xselection.property = None;

    char* name = XGetAtomName(fDisplay, request.target);
    fResult.requested = true;
    // A later request overwrites this, and a request for TARGETS counts as well.
    fResult.requestedType = name ? name : "";
    if (name)
        XFree(name);

    // Older requestors may leave the property out; the target atom then names the place for the
    // data.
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
            if (atom(offer.type.c_str()) != request.target)
                continue;
            // The reply names this property, so only a target that reads the property from the
            // reply finds the data.
            if (fOptions.otherProperty)
                property = atom("KNOBWORK_XDND_ELSEWHERE");
            if (fOptions.incrPiece > 0) {
                // Select before announcing the transfer: the requestor may delete the property at
                // once, and a deletion missed here would stall it.
                XSelectInput(fDisplay, request.requestor, PropertyChangeMask);
                long size = long(offer.data.size());
                XChangeProperty(fDisplay, request.requestor, property, atom("INCR"), 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
                // No data has gone yet; deleting the INCR announcement asks for the first piece.
                fIncrs.push_back({request.requestor, property, request.target, &offer.data});
            } else {
                writeData(request.requestor, property, request.target, offer.data);
            }
            reply.xselection.property = property;
            break;
        }
    }
    XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
    XFlush(fDisplay);
}

void Source::nextPiece(const XPropertyEvent& event)
{
    for (size_t i = 0; i < fIncrs.size(); i++) {
        Incr& incr = fIncrs[i];
        if (incr.requestor != event.window || incr.property != event.atom)
            continue;
        // The empty piece has been deleted, so the requestor saw the end. The erase invalidates
        // incr, hence the immediate return.
        if (incr.lastSent) {
            fResult.incrEnded = true;
            fIncrs.erase(fIncrs.begin() + long(i));
            return;
        }
        // With 10 bytes and pieces of 4, successive deletions bring 4, 4, 2 and 0 bytes, and a
        // fifth ends the transfer. Empty data starts with the empty piece.
        size_t length = std::min(fOptions.incrPiece, incr.data->size() - incr.sent);
        writeData(incr.requestor, incr.property, incr.type, incr.data->substr(incr.sent, length));
        incr.sent += length;
        incr.lastSent = length == 0;
        XFlush(fDisplay);
        return;
    }
}

XdndResult Source::Run(Window target, int x, int y, const std::vector<XdndOffer>& offers)
{
    fDisplay = XOpenDisplay(nullptr);
    if (!fDisplay) {
        fResult.error = "cannot open the display";
        return fResult;
    }
    fTarget = target;
    fOffers = &offers;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // The window is never mapped; it exists to own the selection and to receive the replies.
    fWindow = XCreateWindow(fDisplay, DefaultRootWindow(fDisplay), -10, -10, 1, 1, 0,
        CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &attributes);

    std::vector<Atom> types;
    for (const XdndOffer& offer : offers)
        types.push_back(atom(offer.type.c_str()));
    // XdndEnter has room for three types. A longer list must be on the window before the message
    // goes out, because the target reads it from there.
    if (types.size() > 3) {
        XChangeProperty(fDisplay, fWindow, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(types.data()), int(types.size()));
    }

    Time now = serverTime();
    XSetSelectionOwner(fDisplay, atom("XdndSelection"), fWindow, now);
    // The server ignores a claim with an outdated time without reporting an error, so ownership is
    // asked for.
    if (XGetSelectionOwner(fDisplay, atom("XdndSelection")) != fWindow) {
        fResult.error = "could not own XdndSelection";
        return fResult;
    }

    long version = 5;
    long more = types.size() > 3 ? 1 : 0;
    auto typeAt = [&](size_t i) { return i < types.size() ? long(types[i]) : 0L; };
    // The version sits in the top byte and bit 0 announces the type list: 0x05000001 with four
    // types, 0x05000000 with three. Unused type slots are 0.
    sendToTarget(
        atom("XdndEnter"), long(fWindow), (version << 24) | more, typeAt(0), typeAt(1), typeAt(2));
    // x takes the high 16 bits and y the low ones: (300, 200) becomes 0x012C00C8. The mask keeps a
    // negative y from spilling into x.
    sendToTarget(atom("XdndPosition"), long(fWindow), 0, (long(x) << 16) | (y & 0xffff), long(now),
        long(atom("XdndActionCopy")));

    // The target may look at the data before it answers; nextEvent serves it.
    XEvent event;
    bool haveStatus = false;
    while (!haveStatus) {
        if (!nextEvent(&event)) {
            fResult.error = "no XdndStatus from the target";
            sendToTarget(atom("XdndLeave"), long(fWindow), 0, 0, 0, 0);
            return fResult;
        }
        if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus")) {
            haveStatus = true;
            fResult.accepted = (event.xclient.data.l[1] & 1) != 0;
        }
    }
    if (!fResult.accepted && !fOptions.dropWhenRefused) {
        sendToTarget(atom("XdndLeave"), long(fWindow), 0, 0, 0, 0);
        fServing = false;
        fResult.error = "the target refused the drop";
        return fResult;
    }

    sendToTarget(atom("XdndDrop"), long(fWindow), 0, long(now), 0, 0);
    // The source keeps its window and selection while it waits, since a target commonly asks for
    // the data only after the drop.
    while (!fResult.finished) {
        if (!nextEvent(&event)) {
            fResult.error = "no XdndFinished from the target";
            return fResult;
        }
        if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
            fResult.finished = true;
            fResult.taken = (event.xclient.data.l[1] & 1) != 0;
        }
    }
    // An INCR transfer the target still takes is served to its end; after a
    // refusal the source gives up on it.
    while (fResult.taken && !fIncrs.empty()) {
        if (!nextEvent(&event)) {
            fResult.error = "the target stopped taking the INCR pieces";
            return fResult;
        }
    }
    return fResult;
}

} // namespace

XdndResult xdndDrop(unsigned long target, int rootX, int rootY,
    const std::vector<XdndOffer>& offers, const XdndOptions& options)
{
    Source source(options);
    return source.Run(Window(target), rootX, rootY, offers);
}

std::string uriListFor(const std::vector<std::string>& paths)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string list;
    for (const std::string& path : paths) {
        list += "file://";
        for (unsigned char c : path) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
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

#include "host/fltk/SelectionTransfer.h"

#include <algorithm>

namespace host {

SelectionTransfer::SelectionTransfer(Display* display, Atom selection, Atom target, Time time,
    std::vector<Atom> accepted, size_t keep)
    : fDisplay(display),
      fProperty(XInternAtom(display, "KNOBWORK_TRANSFER", False)),
      fIncr(XInternAtom(display, "INCR", False)),
      fAccepted(std::move(accepted)),
      fKeep(keep)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    fWindow = XCreateWindow(fDisplay, DefaultRootWindow(fDisplay), -10, -10, 1, 1, 0,
        CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &attributes);
    XConvertSelection(fDisplay, selection, target, fProperty, fWindow, time);
    XFlush(fDisplay);
}

SelectionTransfer::~SelectionTransfer()
{
    XDestroyWindow(fDisplay, fWindow);
    XFlush(fDisplay);
}

void SelectionTransfer::Handle(const XEvent& event)
{
    if (event.type == SelectionNotify && fState == State::Asked)
        notified(event.xselection);
    else if (event.type == PropertyNotify && fState == State::Pieces
        && event.xproperty.atom == fProperty && event.xproperty.state == PropertyNewValue)
        piece();
}

bool SelectionTransfer::accepts(Atom type) const
{
    return std::find(fAccepted.begin(), fAccepted.end(), type) != fAccepted.end();
}

// Keeps what is still wanted of the property; *length is 0 only when the
// property is empty. False when it holds no 8-bit data of an accepted type,
// or another type than the pieces before it.
bool SelectionTransfer::read(Atom* type, size_t* length)
{
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    size_t room = fKeep - std::min(fKeep, fKept.size());
    if (XGetWindowProperty(fDisplay, fWindow, fProperty, 0, long((room + 3) / 4), False,
            AnyPropertyType, type, &format, &count, &after, &data)
        != Success) {
        *type = None;
        *length = 0;
        return false;
    }
    *length = size_t(count) + size_t(after);
    bool taken = format == 8 && accepts(*type) && (fType == None || fType == *type);
    if (taken) {
        fType = *type;
        fTotal += *length;
        fKept.append(reinterpret_cast<const char*>(data), std::min(size_t(count), room));
    }
    if (data)
        XFree(data);
    return taken;
}

void SelectionTransfer::notified(const XSelectionEvent& notify)
{
    // No answer, or one on another property than the one asked for.
    if (notify.property != fProperty) {
        fState = State::Failed;
        return;
    }
    Atom type = None;
    size_t length = 0;
    bool taken = read(&type, &length);
    if (type == fIncr)
        fState = State::Pieces;
    else
        fState = taken ? State::Ended : State::Failed;
    // Deleting the property asks an INCR owner for the first piece.
    XDeleteProperty(fDisplay, fWindow, fProperty);
    XFlush(fDisplay);
}

void SelectionTransfer::piece()
{
    Atom type = None;
    size_t length = 0;
    bool taken = read(&type, &length);
    if (type != None && length == 0) {
        fState = State::Ended; // the empty piece ends the transfer
    } else if (!taken) {
        fState = State::Failed;
        return;
    }
    // Deleting it asks for the next piece.
    XDeleteProperty(fDisplay, fWindow, fProperty);
    XFlush(fDisplay);
}

} // namespace host

// One conversion of a selection into one target type, onto a property of a
// window of its own: the owner's answer in one property or, when it sends
// it by INCR, piece by piece as it writes them. Only 8-bit data of one of
// the accepted types, on the property asked for, is taken; anything else
// fails the transfer. The first `keep` bytes are kept; the rest of a long
// INCR transfer is taken and thrown away, so that the owner can finish.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace host {

class SelectionTransfer {
public:
    // Asks the owner of selection for target at time.
    SelectionTransfer(Display* display, Atom selection, Atom target, Time time,
        std::vector<Atom> accepted, size_t keep);
    ~SelectionTransfer();
    SelectionTransfer(const SelectionTransfer&) = delete;
    SelectionTransfer& operator=(const SelectionTransfer&) = delete;

    // The window the answer comes to; its SelectionNotify and PropertyNotify
    // events go to Handle.
    Window RequestorWindow() const { return fWindow; }
    void Handle(const XEvent& event);

    bool Ended() const { return fState == State::Ended || fState == State::Failed; }
    bool Failed() const { return fState == State::Failed; }
    const std::string& Kept() const { return fKept; }
    size_t Total() const { return fTotal; } // the bytes that came, kept or not
    Atom Type() const { return fType; }     // the type they came as

private:
    enum class State { Asked, Pieces, Ended, Failed };

    bool read(Atom* type, size_t* length);
    void notified(const XSelectionEvent& notify);
    void piece();
    bool accepts(Atom type) const;

    Display* fDisplay;
    Atom fProperty;
    Atom fIncr;
    std::vector<Atom> fAccepted;
    size_t fKeep;
    Window fWindow = 0;
    State fState = State::Asked;
    std::string fKept;
    size_t fTotal = 0;
    Atom fType = None;
};

} // namespace host

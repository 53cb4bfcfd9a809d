// A view with a label and an int32 value that sends its message when the
// user invokes it. The message goes to the control's window unless a target
// is set.
#pragma once

#include "host/app/Invoker.h"
#include "host/interface/View.h"

#include <cassert>
#include <string>
#include <type_traits>

namespace host {
class ControlPeer;
}

class BControl : public BView, public BInvoker {
public:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode, uint32 flags);
    ~BControl() override;

    virtual void SetLabel(const char* label); // copies; null is no label
    const char* Label() const;                // null when there is none

    virtual void SetValue(int32 value);
    int32 Value() const;

    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;

    void MessageReceived(BMessage* message) override;

protected:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode, uint32 flags, host::ControlPeer* peer);
    BLooper* DefaultLooper() const override;

    // The control's native peer, as the kind the subclass made it with. Only
    // the general kind may be null: a control made by the public constructor
    // has a plain view's peer, while the host's own controls bring theirs.
    template<class Peer = host::ControlPeer>
    Peer* controlPeer() const
    {
        assert((std::is_same<Peer, host::ControlPeer>::value
                   || dynamic_cast<Peer*>(fControlPeer) != nullptr)
            && "a control without the peer of its kind");
        return static_cast<Peer*>(fControlPeer);
    }

    // Stores the value without telling the native peer; for host controls
    // whose peer already shows it.
    void SetValueNoUpdate(int32 value) { fValue = value; }

private:
    host::ControlPeer* fControlPeer; // BView's peer, which BView owns
    std::string fLabel;
    bool fHasLabel;
    int32 fValue;
    bool fEnabled;
};

/*
 * Keeps a control's label, value and enabled state in its own fields, which the getters read. Each
 * setter stores first and then passes the change to the native peer if there is one, so a control
 * with a plain view's peer works the same way without that step.
 */
#include "host/interface/Control.h"

#include "host/driver/ControlPeers.h"
#include "host/interface/Window.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags),
      BInvoker(message),
      fControlPeer(nullptr),
      fLabel(label ? label : ""),
      fHasLabel(label != nullptr),
      fValue(0),
      fEnabled(true)
{
}

// BView gets the same peer and owns it, so fControlPeer is only a typed second pointer and must
// not be deleted here. Value 0 and the enabled state are not sent to the peer; a subclass that
// starts at another value sends it itself, as BSlider does.
BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags, host::ControlPeer* peer)
    : BView(frame, name, resizingMode, flags, peer),
      BInvoker(message),
      fControlPeer(peer),
      fLabel(label ? label : ""),
      fHasLabel(label != nullptr),
      fValue(0),
      fEnabled(true)
{
    if (host::ControlPeer* native = controlPeer()) {
        native->SetNavigable((flags & B_NAVIGABLE) != 0);
        native->SetLabel(label);
    }
}

BControl::~BControl() = default;

void BControl::SetLabel(const char* label)
{
    fHasLabel = label != nullptr;
    fLabel = label ? label : "";
    if (host::ControlPeer* native = controlPeer())
        native->SetLabel(label);
}

// An empty label and no label stay distinct: after SetLabel("") this returns "", after
// SetLabel(nullptr) it returns null. The pointer is into fLabel, so don't keep it past the next
// SetLabel.
const char* BControl::Label() const
{
    return fHasLabel ? fLabel.c_str() : nullptr;
}

void BControl::SetValue(int32 value)
{
    fValue = value;
    if (host::ControlPeer* native = controlPeer())
        native->SetValue(value);
}

int32 BControl::Value() const
{
    return fValue;
}

void BControl::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    if (host::ControlPeer* native = controlPeer())
        native->SetEnabled(enabled);
}

bool BControl::IsEnabled() const
{
    return fEnabled;
}

void BControl::MessageReceived(BMessage* message)
{
    BView::MessageReceived(message);
}

BLooper* BControl::DefaultLooper() const
{
    return Window();
}

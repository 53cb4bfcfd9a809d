// A one-line text field with an optional label left of its divider and the
// editable text right of it. Enter invokes it. Dropped plain text is edited
// in as usual; a dropped file arrives as a B_SIMPLE_DATA message.
#pragma once

#include "host/interface/Control.h"

namespace host {
class TextControlPeer;
struct FieldChooser;
} // namespace host

class BTextControl : public BControl {
public:
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
        BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    virtual void SetText(const char* text); // null empties the field
    const char* Text() const;               // the current text, never null

    // The x of the division, in the control's coordinates; the label takes
    // the part left of it.
    virtual void SetDivider(float position);
    float Divider() const;

    // For a secret: the text shows as bullets (stars in a terminal) and
    // never leaves the field, neither as a selection nor copied nor
    // dragged; drops are refused. Text() still gives it as typed.
    void HideTyping(bool hide);
    bool IsTypingHidden() const { return fTypingHidden; }

    // A button after the text that opens a file chooser or a calendar
    // (host/driver/ControlPeers.h); set before the field is shown.
    void SetChooser(const host::FieldChooser& chooser);

    void GetPreferredSize(float* width, float* height) override;
    void MessageReceived(BMessage* message) override;

protected:
    // For the kinds of field that bring a peer of their own kind.
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
        BMessage* message, uint32 resizingMode, uint32 flags, host::TextControlPeer* peer);

private:
    bool fTypingHidden = false;
};

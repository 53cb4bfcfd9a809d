// A one-line text field with an optional label left of its divider and the
// editable text right of it. Enter invokes it. Dropped plain text is edited
// in as usual; a dropped file arrives as a B_SIMPLE_DATA message.
#pragma once

#include "host/interface/Control.h"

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

    void GetPreferredSize(float* width, float* height) override;
    void MessageReceived(BMessage* message) override;
};

// A push button: a click invokes it, and so do Space and Enter while it has
// the focus. The window's default button is drawn in the accent colour, and
// Enter invokes it wherever the focus is, unless on another button or in an
// open menu.
#pragma once

#include "host/interface/Control.h"

class BButton : public BControl {
public:
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE);
    ~BButton() override;

    void GetPreferredSize(float* width, float* height) override;

    // Makes the button its window's default button (the one before it stops
    // being that), or stops it being that. A button in no window becomes the
    // default when it is added to one.
    void MakeDefault(bool flag);
    bool IsDefault() const;

    void AttachedToWindow() override;
    void DetachedFromWindow() override;

private:
    bool fWantsDefault = false;
};

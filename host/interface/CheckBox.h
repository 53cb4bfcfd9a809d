// A check box: Value() is B_CONTROL_ON (1) when checked, B_CONTROL_OFF (0)
// when not. A click toggles it and invokes it.
#pragma once

#include "host/interface/Control.h"

class BCheckBox : public BControl {
public:
    BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BCheckBox() override;

    void SetValue(int32 value) override; // any value other than 0 checks it
    void GetPreferredSize(float* width, float* height) override;

    // The preferred size of a control drawn as a mark and its label, in the
    // control's font: a check box's, a radio button's.
    static void MarkAndLabelSize(BControl* control, float* width, float* height);
};

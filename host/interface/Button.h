// A push button: a click invokes it.
#pragma once

#include "host/interface/Control.h"

class BButton : public BControl {
public:
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE);
    ~BButton() override;

    void SetLabel(const char* label) override;
    void GetPreferredSize(float* width, float* height) override;
};

// A radio button: one of the radio buttons that share a parent view, of
// which one is on. Turning one on turns its siblings off. Only the one that
// is on stops Tab (all of them while none is), so the buttons of a parent
// are one stop. The drivers' peers do the rest at once, as the user acts,
// so that keys typed in a burst follow each other: a click or Space turns
// the button on, and an arrow key on the focused one turns on the next or
// the previous sibling, round the ends, and moves the focus to it; each
// with its siblings off and Tab stopping at it. The button turned on is
// then chosen.
#pragma once

#include "host/interface/Control.h"

#include <vector>

class BRadioButton : public BControl {
public:
    BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BRadioButton() override;

    // Any value other than 0 turns the button on and its siblings off.
    void SetValue(int32 value) override;
    void GetPreferredSize(float* width, float* height) override;

    // The user turned the button on: reported by the peer in the window's
    // thread. Takes in the values the peers show and invokes the button.
    void Choose();

private:
    // The radio buttons of the parent in order, this one among them.
    std::vector<BRadioButton*> siblings() const;
    // Tab stops at the button that is on, or at every one while none is.
    void updateStops();
};

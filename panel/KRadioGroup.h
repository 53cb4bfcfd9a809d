// The panel's radio group: one view holding the group's label, when it has
// one, and below it one radio button per item, each on a row of its own.
// The rows are as tall as the element asks (and as its controls need),
// two pixels apart, as the panel's own rows are; the group is as wide as
// its widest row needs. The buttons are one stop of Tab, and the chosen
// item is the answer.
#pragma once

#include "host/interface/View.h"

class BList;
class BRadioButton;

class KRadioGroup : public BView {
public:
    // items: const char*, in order; the one at chosen is on (the first when
    // chosen is out of range).
    KRadioGroup(
        BRect frame, const char* label, const BList& items, int32 chosen, uint32 resizingMode);
    ~KRadioGroup() override;

    // The text of the item that is on; null when the group has no items.
    const char* ChosenLabel() const;

    void AttachedToWindow() override;
    void GetPreferredSize(float* width, float* height) override;

private:
    float fRowHeight;
};

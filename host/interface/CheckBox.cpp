/*
 * Reduces a check box's value to on or off before the base class gets it, and works out the size
 * of a mark with its label. The measuring is static and takes a BControl, so other controls drawn
 * the same way can share it.
 */
#include "host/interface/CheckBox.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <algorithm>
#include <cmath>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags, host::driver().MakeCheckBoxPeer())
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::SetValue(int32 value)
{
    BControl::SetValue(value != 0 ? B_CONTROL_ON : B_CONTROL_OFF);
}

// The mark, a gap and the label; one line of text high, and never lower
// than the mark.
void BCheckBox::GetPreferredSize(float* width, float* height)
{
    MarkAndLabelSize(this, width, height);
}

void BCheckBox::MarkAndLabelSize(BControl* control, float* width, float* height)
{
    font_height fh;
    control->GetFontHeight(&fh);
    const char* label = control->Label();
    // A null or empty label drops the gap along with the text, leaving just the mark and 2 pixels
    // on each side.
    float text = label && *label
        ? std::ceil(control->StringWidth(label)) + host::decorations().checkLabelGap
        : 0;
    if (width)
        *width = 2 + host::decorations().checkMarkSize + text + 2;
    if (height)
        *height = std::max(host::decorations().checkMarkSize + 4,
            std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding);
}

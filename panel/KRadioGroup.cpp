/*
 * Lays out an optional label and a column of radio buttons, all as children of one view. The
 * constructor puts every child at the same place, and AttachedToWindow stacks them. The choice is
 * kept in the buttons alone, so ChosenLabel searches the children for it.
 */
#include "panel/KRadioGroup.h"

#include "host/interface/RadioButton.h"
#include "host/interface/StringView.h"
#include "host/support/List.h"

#include <algorithm>

namespace {

constexpr float kRowGap = 2;

} // namespace

KRadioGroup::KRadioGroup(
    BRect frame, const char* label, const BList& items, int32 chosen, uint32 resizingMode)
    : BView(frame, "radio", resizingMode, B_WILL_DRAW),
      fRowHeight(frame.Height())
{
    const float width = frame.Width();
    if (label != nullptr && label[0] != '\0')
        AddChild(new BStringView(BRect(0, 0, width, fRowHeight), "label", label));
    const int32 count = items.CountItems();
    if (chosen < 0 || chosen >= count)
        chosen = 0;
    for (int32 i = 0; i < count; i++) {
        auto* button = new BRadioButton(BRect(0, 0, width, fRowHeight), "item",
            static_cast<const char*>(items.ItemAt(i)), nullptr);
        AddChild(button);
        if (i == chosen)
            button->SetValue(B_CONTROL_ON);
    }
}

KRadioGroup::~KRadioGroup() = default;

const char* KRadioGroup::ChosenLabel() const
{
    for (int32 i = 0; BView* child = ChildAt(i); i++) {
        // The label's string view is a child too; the cast skips it.
        auto* button = dynamic_cast<BRadioButton*>(child);
        if (button != nullptr && button->Value() != B_CONTROL_OFF)
            return button->Label();
    }
    return nullptr;
}

// Once in the window the texts can be measured: every row gets the height
// the tallest control needs, at least the element's, and the group the
// width of the widest.
void KRadioGroup::AttachedToWindow()
{
    // Starting from the present width lets the group widen here but not shrink.
    float width = Bounds().Width();
    float height = fRowHeight;
    for (int32 i = 0; BView* child = ChildAt(i); i++) {
        float w = 0;
        float h = 0;
        child->GetPreferredSize(&w, &h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
    float top = 0;
    for (int32 i = 0; BView* child = ChildAt(i); i++) {
        child->MoveTo(0, top);
        child->ResizeTo(width, height);
        top += height + kRowGap;
    }
    // Three rows 18 high start at 0, 20 and 40 and leave top at 60, so the group is 58 high;
    // without rows the difference is -2 and the element's height is used.
    ResizeTo(width, std::max(fRowHeight, top - kRowGap));
}

void KRadioGroup::GetPreferredSize(float* width, float* height)
{
    BRect bounds = Bounds();
    if (width)
        *width = bounds.Width();
    if (height)
        *height = bounds.Height();
}

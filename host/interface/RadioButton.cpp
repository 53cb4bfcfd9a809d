#include "host/interface/RadioButton.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"
#include "host/interface/CheckBox.h"

#include <algorithm>

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(
        frame, name, label, message, resizingMode, flags, host::driver().MakeRadioButtonPeer())
{
}

BRadioButton::~BRadioButton() = default;

std::vector<BRadioButton*> BRadioButton::siblings() const
{
    std::vector<BRadioButton*> buttons;
    BView* parent = Parent();
    if (parent == nullptr) {
        buttons.push_back(const_cast<BRadioButton*>(this));
        return buttons;
    }
    for (int32 i = 0; BView* child = parent->ChildAt(i); i++) {
        if (auto* button = dynamic_cast<BRadioButton*>(child))
            buttons.push_back(button);
    }
    return buttons;
}

void BRadioButton::SetValue(int32 value)
{
    BControl::SetValue(value != 0 ? B_CONTROL_ON : B_CONTROL_OFF);
    if (value != 0) {
        for (BRadioButton* other : siblings()) {
            if (other != this && other->Value() != B_CONTROL_OFF)
                other->BControl::SetValue(B_CONTROL_OFF);
        }
    }
    updateStops();
}

void BRadioButton::updateStops()
{
    std::vector<BRadioButton*> buttons = siblings();
    bool anyOn = std::any_of(buttons.begin(), buttons.end(),
        [](const BRadioButton* button) { return button->Value() != B_CONTROL_OFF; });
    for (BRadioButton* button : buttons) {
        bool stop
            = (button->Flags() & B_NAVIGABLE) != 0 && (!anyOn || button->Value() != B_CONTROL_OFF);
        button->controlPeer()->SetNavigable(stop);
    }
}

// The peers have shown the choice already, stops included: a key that
// came after it has been acted on from there, and telling the peers again
// now would undo it.
void BRadioButton::Choose()
{
    for (BRadioButton* other : siblings())
        other->SetValueNoUpdate(other == this ? B_CONTROL_ON : B_CONTROL_OFF);
    Invoke();
}

// As a check box: the mark, a gap and the label.
void BRadioButton::GetPreferredSize(float* width, float* height)
{
    BCheckBox::MarkAndLabelSize(this, width, height);
}

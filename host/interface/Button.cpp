#include "host/interface/Button.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"
#include "host/interface/Window.h"

#include <algorithm>
#include <cmath>

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags, host::driver().MakeButtonPeer())
{
}

BButton::~BButton()
{
    // The window's default must not outlive the button.
    if (Window() && Window()->DefaultButton() == this)
        Window()->SetDefaultButton(nullptr);
}

void BButton::MakeDefault(bool flag)
{
    fWantsDefault = flag;
    BWindow* window = Window();
    if (!window)
        return;
    if (flag)
        window->SetDefaultButton(this);
    else if (window->DefaultButton() == this)
        window->SetDefaultButton(nullptr);
}

bool BButton::IsDefault() const
{
    return Window() && Window()->DefaultButton() == this;
}

void BButton::AttachedToWindow()
{
    BControl::AttachedToWindow();
    if (fWantsDefault)
        Window()->SetDefaultButton(this);
}

void BButton::DetachedFromWindow()
{
    if (Window() && Window()->DefaultButton() == this) {
        Window()->SetDefaultButton(nullptr);
        // Added to a window again, it is the default there.
        fWantsDefault = true;
    }
    BControl::DetachedFromWindow();
}

// The label with a margin on each side, never narrower than a Cancel button
// ought to be; one line of text with room for the bevel.
void BButton::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float text = Label() ? std::ceil(StringWidth(Label())) : 0;
    if (width)
        *width = std::max(
            host::decorations().minButtonWidth, text + 2 * host::decorations().buttonPadding);
    if (height)
        *height = std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding;
}

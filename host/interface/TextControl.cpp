#include "host/interface/TextControl.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <algorithm>
#include <cmath>

namespace {

// Wide enough for a dozen characters or so: thirteen digits and the
// field's inner margins.
float usableTextWidth(const BView* view)
{
    return std::ceil(view->StringWidth("0000000000000")) + 8;
}

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BTextControl(frame, name, label, text, message, resizingMode, flags,
        host::driver().MakeTextControlPeer())
{
}

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags, host::TextControlPeer* peer)
    : BControl(frame, name, label, message, resizingMode, flags, peer)
{
    // A labelled field starts with its label fully readable; an unlabelled
    // one is all text.
    float divider = 0;
    if (label && *label)
        divider = std::ceil(StringWidth(label)) + host::decorations().labelGap;
    controlPeer<host::TextControlPeer>()->SetDivider(divider);
    controlPeer<host::TextControlPeer>()->SetText(text);
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text)
{
    controlPeer<host::TextControlPeer>()->SetText(text);
}

const char* BTextControl::Text() const
{
    // A copy of what the native field holds, so that the pointer stays valid
    // while the user types on.
    return controlPeer<host::TextControlPeer>()->Text();
}

void BTextControl::SetDivider(float position)
{
    controlPeer<host::TextControlPeer>()->SetDivider(position);
}

void BTextControl::SetChooser(const host::FieldChooser& chooser)
{
    controlPeer<host::TextControlPeer>()->SetChooser(chooser);
}

float BTextControl::Divider() const
{
    return controlPeer<host::TextControlPeer>()->Divider();
}

void BTextControl::HideTyping(bool hide)
{
    fTypingHidden = hide;
    controlPeer<host::TextControlPeer>()->HideTyping(hide);
}

// The label part (at least the divider, and wide enough for the label) and a
// text part that holds a usable amount of text; one line of text high.
void BTextControl::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float labelPart = std::max(0.0f, Divider());
    if (Label() && *Label())
        labelPart
            = std::max(labelPart, std::ceil(StringWidth(Label())) + host::decorations().labelGap);
    if (width)
        *width = labelPart + usableTextWidth(this);
    if (height)
        *height = std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding;
}

void BTextControl::MessageReceived(BMessage* message)
{
    BControl::MessageReceived(message);
}

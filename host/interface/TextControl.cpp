#include "host/interface/TextControl.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

host::TextControlPeer* fieldPeer(const BView* view)
{
    // The constructor gives every text control a field's peer.
    assert(dynamic_cast<host::TextControlPeer*>(view->Peer()) != nullptr
        && "a text control without a text field's peer");
    return static_cast<host::TextControlPeer*>(view->Peer());
}

// Wide enough for a dozen characters or so: thirteen digits and the
// field's inner margins.
float usableTextWidth(const BView* view)
{
    return std::ceil(view->StringWidth("0000000000000")) + 8;
}

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags,
        host::driver().MakeTextControlPeer())
{
    // A labelled field starts with its label fully readable; an unlabelled
    // one is all text.
    float divider = 0;
    if (label && *label)
        divider = std::ceil(StringWidth(label)) + host::decorations().labelGap;
    fieldPeer(this)->SetDivider(divider);
    fieldPeer(this)->SetText(text);
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text)
{
    fieldPeer(this)->SetText(text);
}

const char* BTextControl::Text() const
{
    // A copy of what the native field holds, so that the pointer stays valid
    // while the user types on.
    return fieldPeer(this)->Text();
}

void BTextControl::SetDivider(float position)
{
    fieldPeer(this)->SetDivider(position);
}

float BTextControl::Divider() const
{
    return fieldPeer(this)->Divider();
}

// The label part (at least the divider, and wide enough for the label) and a
// text part that holds a usable amount of text; one line of text high.
void BTextControl::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float labelPart = std::max(0.0f, Divider());
    if (Label() && *Label())
        labelPart = std::max(labelPart, std::ceil(StringWidth(Label())) + host::decorations().labelGap);
    if (width)
        *width = labelPart + usableTextWidth(this);
    if (height)
        *height = std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding;
}

void BTextControl::MessageReceived(BMessage* message)
{
    BControl::MessageReceived(message);
}

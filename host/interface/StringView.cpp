#include "host/interface/StringView.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <cassert>
#include <cmath>

namespace {

host::StringViewPeer* textPeer(const BView* view)
{
    assert(dynamic_cast<host::StringViewPeer*>(view->Peer()) != nullptr
        && "a string view without a string view's peer");
    return static_cast<host::StringViewPeer*>(view->Peer());
}

} // namespace

BStringView::BStringView(
    BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags, host::driver().MakeStringViewPeer()),
      fText(text ? text : ""),
      fHasText(text != nullptr),
      fAlignment(B_ALIGN_LEFT)
{
    textPeer(this)->SetText(text);
    textPeer(this)->SetAlignment(fAlignment);
}

BStringView::~BStringView() = default;

void BStringView::SetText(const char* text)
{
    fHasText = text != nullptr;
    fText = text ? text : "";
    textPeer(this)->SetText(text);
}

const char* BStringView::Text() const
{
    return fHasText ? fText.c_str() : nullptr;
}

void BStringView::SetAlignment(alignment flag)
{
    fAlignment = flag;
    textPeer(this)->SetAlignment(flag);
}

alignment BStringView::Alignment() const
{
    return fAlignment;
}

// The text with two pixels on each side; one line of text with the same
// room above and below as a field, so that a label sits level with the field
// beside it.
void BStringView::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    if (width)
        *width = (fHasText ? std::ceil(StringWidth(fText.c_str())) : 0) + 4;
    if (height)
        *height = std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding;
}

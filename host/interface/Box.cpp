#include "host/interface/Box.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <cassert>
#include <cmath>

namespace {

host::BoxPeer* boxPeer(const BView* view)
{
    assert(dynamic_cast<host::BoxPeer*>(view->Peer()) != nullptr && "a box without a box's peer");
    return static_cast<host::BoxPeer*>(view->Peer());
}

} // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags, host::driver().MakeBoxPeer()),
      fHasLabel(false),
      fBorder(border)
{
    boxPeer(this)->SetBorder(border);
}

BBox::~BBox() = default;

void BBox::SetLabel(const char* label)
{
    fHasLabel = label != nullptr;
    fLabel = label ? label : "";
    boxPeer(this)->SetLabel(label);
}

const char* BBox::Label() const
{
    return fHasLabel ? fLabel.c_str() : nullptr;
}

void BBox::SetBorder(border_style border)
{
    fBorder = border;
    boxPeer(this)->SetBorder(border);
}

border_style BBox::Border() const
{
    return fBorder;
}

// The label set into the top edge, with 10 pixels of border on each side of
// it, and the label's line plus 8 pixels of room below it.
void BBox::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float line = std::ceil(fh.ascent + fh.descent + fh.leading);
    if (width)
        *width = fHasLabel ? std::ceil(StringWidth(fLabel.c_str())) + 20 : 10;
    if (height)
        *height = (fHasLabel ? line : 2) + 8;
}

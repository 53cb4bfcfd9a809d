#include "kits/slider/_BgndBox.h"

_BgndBox::_BgndBox(
    BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BBox(frame, name, resizingMode, flags, border)
{
}

_BgndBox::~_BgndBox() = default;

void _BgndBox::MouseDown(BPoint where)
{
    // The labelled slider itself is passed over: its parent is the view
    // whose background the slider sits on.
    BView* slider = Parent();
    BView* holder = slider != nullptr ? slider->Parent() : nullptr;
    if (holder != nullptr)
        holder->MouseDown(where);
}

#include "kits/layout/VqBGView.h"

#include "kits/layout/VqPanel.h"

VqBGView::VqBGView(BRect frame)
    : BView(frame, "base", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
}

VqBGView::~VqBGView() = default;

void VqBGView::MouseDown(BPoint)
{
    // Only a VqPanel makes a background view, so its window is always one.
    // A view that was taken out of its window has none and ignores the click.
    VqPanel* window = static_cast<VqPanel*>(Window());
    if (window != nullptr && window->ToFrontOnClick())
        window->Activate(true);
}

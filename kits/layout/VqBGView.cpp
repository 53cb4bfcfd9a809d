#include "kits/layout/VqBGView.h"

#include "kits/layout/VqPanel.h"

#include <cassert>

VqBGView::VqBGView(BRect frame) : BView(frame, "base", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
}

VqBGView::~VqBGView() = default;

void VqBGView::MouseDown(BPoint)
{
    // A view that was taken out of its window has none and ignores the click.
    if (Window() == nullptr)
        return;
    // Only a VqPanel makes a background view, so its window is always one.
    assert(dynamic_cast<VqPanel*>(Window()) != nullptr && "background view outside a VqPanel");
    VqPanel* window = static_cast<VqPanel*>(Window());
    if (window->ToFrontOnClick())
        window->Activate(true);
}

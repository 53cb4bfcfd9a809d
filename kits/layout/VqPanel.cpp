// Placement works from one reference, the frame of the view added last. Only
// AddChild and SetLastFrame move it; a placement stores a starting point in
// it only while nothing has been placed, so that every placement then starts
// at the margins.
#include "kits/layout/VqPanel.h"

#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/interface/View.h"
#include "kits/layout/VqBGView.h"

VqPanel::VqPanel(BRect frame, void* param, const char* title, bool toFrontOnClick)
    : BWindow(frame, title, B_TITLED_WINDOW, B_WILL_ACCEPT_FIRST_CLICK, B_CURRENT_WORKSPACE),
      fQuitMessage(nullptr),
      fBackground(nullptr),
      fToFrontOnClick(toFrontOnClick),
      fTopMargin(10.0f),
      fLeftMargin(10.0f),
      fVPadding(5.0f),
      fHPadding(5.0f),
      fLastFrame(0.0f, 0.0f, -1.0f, -1.0f),
      fParam(param)
{
    VqBGView* background = new VqBGView(Bounds());
    BWindow::AddChild(background, nullptr);
    fBackground = background;
}

VqPanel::VqPanel(BPoint where, void* param, const char* title, bool toFrontOnClick)
    : VqPanel(BRect(where.x, where.y, where.x, where.y), param, title, toFrontOnClick)
{
}

VqPanel::~VqPanel()
{
    // A quit message that was never posted is still ours.
    delete fQuitMessage;
}

void VqPanel::AddChild(BView* child)
{
    // Attached first, so that the child is in the window when it is asked
    // for its preferred size.
    fBackground->AddChild(child, nullptr);

    BRect bounds = child->Bounds();
    float currentWidth = bounds.Width();
    float currentHeight = bounds.Height();
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
    child->GetPreferredSize(&preferredWidth, &preferredHeight);

    float width = preferredWidth;
    if (currentWidth > width)
        width = currentWidth;
    float height = preferredHeight;
    if (currentHeight > height)
        height = currentHeight;
    if (width > currentWidth || height > currentHeight)
        child->ResizeTo(width, height);

    fLastFrame = child->Frame();

    BRect windowBounds = Bounds();
    float newWidth = windowBounds.Width();
    if (fLastFrame.right + fLeftMargin > newWidth)
        newWidth = fLastFrame.right + fLeftMargin;
    float newHeight = windowBounds.Height();
    if (fLastFrame.bottom + fTopMargin > newHeight)
        newHeight = fLastFrame.bottom + fTopMargin;
    ResizeTo(newWidth, newHeight);
}

BRect VqPanel::NextFrameRight(float width, float height)
{
    if (!fLastFrame.IsValid())
        fLastFrame.Set(fLeftMargin - fHPadding, fTopMargin, fLeftMargin - fHPadding, fTopMargin);
    float left = fLastFrame.right + fHPadding;
    float top = fLastFrame.top;
    return BRect(left, top, left + width, top + height);
}

BRect VqPanel::NextRightAtTop(float width, float height)
{
    if (!fLastFrame.IsValid())
        fLastFrame.Set(fLeftMargin - fHPadding, fTopMargin, fLeftMargin - fHPadding, fTopMargin);
    float left = fLastFrame.right + fHPadding;
    float top = fTopMargin;
    return BRect(left, top, left + width, top + height);
}

BRect VqPanel::NextFrameBelow(float width, float height)
{
    if (!fLastFrame.IsValid())
        fLastFrame.Set(fLeftMargin, fTopMargin - fVPadding, fLeftMargin, fTopMargin - fVPadding);
    float left = fLastFrame.left;
    float top = fLastFrame.bottom + fVPadding;
    return BRect(left, top, left + width, top + height);
}

BRect VqPanel::NextBelowAtLeft(float width, float height)
{
    if (!fLastFrame.IsValid())
        fLastFrame.Set(fLeftMargin, fTopMargin - fVPadding, fLeftMargin, fTopMargin - fVPadding);
    float left = fLeftMargin;
    float top = fLastFrame.bottom + fVPadding;
    return BRect(left, top, left + width, top + height);
}

BRect VqPanel::SetViewBoundsFromString(BView* view, const char* text, float hMargin, float vMargin)
{
    BFont font;
    view->GetFont(&font);
    font_height fontHeight;
    font.GetHeight(&fontHeight);

    // The added half rounds a non-negative size to the nearest whole number.
    int32 width = int32(view->StringWidth(text) + 2.0f * hMargin + 0.5f);
    int32 height = int32(
        fontHeight.ascent + fontHeight.descent + fontHeight.leading + 2.0f * vMargin + 0.5f);

    BRect bounds = view->Bounds();
    if (bounds.Height() > height)
        height = int32(bounds.Height());
    if (bounds.Width() > width)
        width = int32(bounds.Width());
    view->ResizeTo(float(width), float(height));
    return view->Bounds();
}

bool VqPanel::QuitRequested()
{
    Hide();
    if (fQuitMessage != nullptr) {
        // The application gets a copy; the message is still ours to delete.
        be_app->PostMessage(fQuitMessage);
        delete fQuitMessage;
    }
    fQuitMessage = nullptr;
    return false;
}

void VqPanel::SetFont(const BFont* font, uint32 properties)
{
    fBackground->SetFont(font, properties);
}

void VqPanel::GetFont(BFont* font)
{
    fBackground->GetFont(font);
}

void VqPanel::SetFontSize(float size)
{
    fBackground->SetFontSize(size);
}

BRect VqPanel::MarginRect() const
{
    return Bounds().InsetByCopy(fLeftMargin, fTopMargin);
}

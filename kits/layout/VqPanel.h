// A window that places its views one after another, without a layout
// engine. Ask it for the frame of the next view (right of the last one,
// below it, at the top of a new column or at the left of a new row), build
// the view with that frame and hand it to AddChild, which attaches it, grows
// it to its preferred size, makes it the reference for the next placement
// and grows the window to hold it. Margins lie around the views (the left
// margin also serves on the right, the top margin at the bottom), padding
// between them. The window only ever grows.
//
// Every view lives in one background view that fills the window. The
// window carries one pointer for its owner, which it never interprets, and
// a close request only hides it.
//
// Call it with the window locked: before Show from the creating thread,
// afterwards from the window's own thread. The kit takes no locks.
#pragma once

#include "host/interface/Font.h"
#include "host/interface/Rect.h"
#include "host/interface/Window.h"

class BMessage;
class BView;
class VqBGView;

class VqPanel : public BWindow {
public:
    VqPanel(BRect frame, void* param, const char* title, bool toFrontOnClick);
    // Starts at where with no size and grows as views are added.
    VqPanel(BPoint where, void* param, const char* title, bool toFrontOnClick);
    ~VqPanel() override;

    // Takes the place of the window's own AddChild: the child goes into the
    // background view, is never made smaller than its preferred size, and
    // its frame, afterwards, is the reference for the next placement.
    void AddChild(BView* child);

    // The frame of the next view. Nothing placed yet (an invalid last
    // frame): every placement starts at the margins, and the starting point
    // is stored as the last frame. The frame returned is not recorded; two
    // placements without an AddChild between them give the same frame.
    BRect NextFrameRight(float width, float height);  // continues a row
    BRect NextFrameBelow(float width, float height);  // continues a column
    BRect NextRightAtTop(float width, float height);  // opens a new column
    BRect NextBelowAtLeft(float width, float height); // opens a new row

    // Grows view to hold text with the margins on both sides, in its own
    // font, and never makes it smaller. Returns the view's bounds afterwards.
    BRect SetViewBoundsFromString(BView* view, const char* text, float hMargin, float vMargin);

    // Hides the window and posts fQuitMessage, if any, to the application.
    // Always false: the window stays in existence.
    bool QuitRequested() override;

    // The font of the background view.
    void SetFont(const BFont* font, uint32 properties);
    void GetFont(BFont* font);
    void SetFontSize(float size);

    void* Param() const { return fParam; }
    bool ToFrontOnClick() const { return fToFrontOnClick; }
    VqBGView* Background() const { return fBackground; }

    float LastLeft() const { return fLastFrame.left; }
    float LastTop() const { return fLastFrame.top; }
    float LastRight() const { return fLastFrame.right; }
    float LastBottom() const { return fLastFrame.bottom; }
    BRect LastFrame() const { return fLastFrame; }
    // May be invalid: the next placement then starts at the margins again.
    void SetLastFrame(BRect frame) { fLastFrame = frame; }
    void SetLastFrame(float left, float top, float right, float bottom)
    {
        fLastFrame.Set(left, top, right, bottom);
    }

    // The setters only store: nothing already placed moves.
    void SetMargins(float horizontal, float vertical)
    {
        fLeftMargin = horizontal;
        fTopMargin = vertical;
    }
    void SetMargins(BPoint margins) { SetMargins(margins.x, margins.y); }
    BPoint Margins() const { return BPoint(fLeftMargin, fTopMargin); }
    float LeftMargin() const { return fLeftMargin; }
    float TopMargin() const { return fTopMargin; }
    // The window's bounds less the margins on all four sides.
    BRect MarginRect() const;

    void SetPadding(float horizontal, float vertical)
    {
        fHPadding = horizontal;
        fVPadding = vertical;
    }
    void SetPadding(BPoint padding) { SetPadding(padding.x, padding.y); }
    BPoint Padding() const { return BPoint(fHPadding, fVPadding); }

protected:
    // Subclasses read and write these directly.
    BMessage* fQuitMessage; // owned; posted and deleted by QuitRequested
    VqBGView* fBackground;  // a child of the window, dies with it
    bool fToFrontOnClick;
    float fTopMargin;  // also the bottom margin
    float fLeftMargin; // also the right margin
    float fVPadding;   // between a view and the one below it
    float fHPadding;   // between a view and the one right of it
    BRect fLastFrame;  // the view added last; invalid: none yet
    void* fParam;
};

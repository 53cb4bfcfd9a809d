// A rectangle of a window that draws and takes input, in a tree of views.
// Frame() is in the parent's coordinates, Bounds() in the view's own (its
// left-top is always 0, 0). A view can be measured and sized before it is
// attached; deleting a view deletes its children. Once the window is shown,
// call a view only from the window's thread or with the window locked.
#pragma once

#include "host/app/Handler.h"
#include "host/interface/Font.h"
#include "host/interface/InterfaceDefs.h"
#include "host/interface/Rect.h"

#include <vector>

class BWindow;
class BMessage;

namespace host {
class ViewPeer;
}

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    ~BView() override;

    // Adds child last, or before the given sibling; a child may have one parent.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child); // the child is not deleted
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    BView* FindView(const char* name) const; // this view or a descendant
    // Null for a view added to the window itself (or to no view).
    BView* Parent() const { return fParent && !fParent->fIsTopView ? fParent : nullptr; }
    BWindow* Window() const { return fWindow; }

    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(BPoint where);
    void MoveTo(float x, float y);
    void MoveBy(float dx, float dy);
    // Resizing applies each child's resizing mode to it.
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);

    uint32 ResizingMode() const { return fResizingMode; }
    void SetResizingMode(uint32 mode);
    uint32 Flags() const { return fFlags; }
    void SetFlags(uint32 flags) { fFlags = flags; }

    void Show();
    void Hide();
    bool IsHidden() const;

    virtual void SetFont(const BFont* font, uint32 properties = B_FONT_ALL);
    void GetFont(BFont* font) const;
    void SetFontSize(float size);
    void GetFontHeight(font_height* height) const;
    float StringWidth(const char* text) const;
    float StringWidth(const char* text, int32 length) const;

    BPoint ConvertToScreen(BPoint point) const;
    BPoint ConvertFromScreen(BPoint point) const;
    BPoint ConvertToParent(BPoint point) const;

    // A short help text, shown while the pointer rests on the view or a
    // moment after it has taken the keyboard focus (in a terminal, on the
    // bottom line while it has the focus); null or empty: none. Copied.
    void SetToolTip(const char* text);

    virtual void MakeFocus(bool focus = true);
    bool IsFocus() const;
    void Invalidate();

    // Hooks, called in the window's thread.
    virtual void AttachedToWindow();
    virtual void DetachedFromWindow();
    virtual void MouseDown(BPoint where); // where: in this view's coordinates
    virtual void FrameResized(float newWidth, float newHeight);
    // The smallest size at which the view shows its content tidily; a plain
    // view prefers its current size.
    virtual void GetPreferredSize(float* width, float* height);
    // Whether the view would use a drop of this message (a B_SIMPLE_DATA
    // with the dropped file in "refs"): asked while another program's drag
    // is over the view, and again just before the drop is handed to
    // MessageReceived, which happens only when the answer is yes. The
    // source is told whether the drop was taken. A plain view takes none.
    virtual bool AcceptsDrop(const BMessage* message);

    // The host's native side of the view; not for the system's code.
    host::ViewPeer* Peer() const { return fPeer; }

protected:
    // For the host's own kinds of view, which bring a native peer of their own.
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, host::ViewPeer* peer);

private:
    friend class BWindow;
    void setWindow(BWindow* window);
    void parentResized(float dw, float dh);
    // Whether a resize of the parent moves or sizes this view.
    bool followsParent() const;
    void collectFollowers();
    void setFrame(BRect frame);
    // Tells the peers of this view and its descendants their rectangles.
    void placePeers();
    BPoint originInWindow() const;

    host::ViewPeer* fPeer;
    BView* fParent;
    BWindow* fWindow;
    std::vector<BView*> fChildren;
    // The children that follow a side or the centre of this view, in the
    // order of fChildren: a resize visits only them, so a window that grows
    // with each view added does not revisit every view it already holds.
    std::vector<BView*> fFollowers;
    BRect fFrame;
    uint32 fResizingMode;
    uint32 fFlags;
    BFont fFont;
    bool fHidden;
    bool fIsTopView; // the window's own root, which holds its views
};

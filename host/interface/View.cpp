// A view keeps its frame in its parent's coordinates as floats; its peer
// lives in window coordinates, so every move or resize recomputes the
// absolute rectangles of the view and its descendants and hands them, clamped
// to whole pixels, to the peers. Where the native sides of the children join
// their parents' is the driver's business: it is told of every child that
// joins or leaves.
#include "host/interface/View.h"

#include "host/driver/Driver.h"
#include "host/driver/Geometry.h"
#include "host/driver/Loop.h"
#include "host/driver/ViewPeer.h"
#include "host/interface/Window.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

using host::NativeLock;

// How far a side moves when the parent grows by delta, for one nibble of a
// resizing mode: `near` keeps the distance to the parent's top or left side,
// `far` to its bottom or right side, 5 to its centre.
float sideShift(uint32 nibble, uint32 far, float delta)
{
    if (nibble == far)
        return delta;
    if (nibble == 5)
        return delta / 2;
    return 0;
}

} // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags, host::driver().MakePlainViewPeer())
{
}

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, host::ViewPeer* peer)
    : BHandler(name),
      fPeer(peer),
      fParent(nullptr),
      fWindow(nullptr),
      fFrame(frame),
      fResizingMode(resizingMode),
      fFlags(flags),
      fHidden(false),
      fIsTopView(false)
{
    if (fPeer) {
        NativeLock lock;
        fPeer->SetView(this);
        placePeers();
    }
}

BView::~BView()
{
    if (fParent)
        fParent->RemoveChild(this);
    NativeLock lock;
    std::vector<BView*> children;
    children.swap(fChildren);
    fFollowers.clear();
    for (BView* child : children) {
        child->fParent = nullptr;
        delete child;
    }
    delete fPeer;
    fPeer = nullptr;
}

void BView::AddChild(BView* child, BView* before)
{
    assert(child && child != this && "a view added to itself, or no view");
    assert((!child || !child->fParent) && "a view added while it has a parent of its own");
    if (!child || child == this || child->fParent)
        return;
    // Appending is the common case and must not scan the children.
    auto position
        = before ? std::find(fChildren.begin(), fChildren.end(), before) : fChildren.end();
    {
        NativeLock lock;
        bool last = position == fChildren.end();
        BView* sibling = last ? nullptr : *position;
        fChildren.insert(position, child);
        if (child->followsParent()) {
            if (last)
                fFollowers.push_back(child);
            else
                collectFollowers();
        }
        child->fParent = this;
        host::driver().ViewAdded(this, child, sibling);
        child->placePeers();
    }
    if (fWindow)
        child->setWindow(fWindow);
}

bool BView::RemoveChild(BView* child)
{
    auto position = std::find(fChildren.begin(), fChildren.end(), child);
    if (!child || position == fChildren.end())
        return false;
    if (child->fWindow)
        child->setWindow(nullptr);
    NativeLock lock;
    fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
    fFollowers.erase(std::remove(fFollowers.begin(), fFollowers.end(), child), fFollowers.end());
    host::driver().ViewRemoved(child);
    child->fParent = nullptr;
    return true;
}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || size_t(index) >= fChildren.size())
        return nullptr;
    return fChildren[size_t(index)];
}

int32 BView::CountChildren() const
{
    return int32(fChildren.size());
}

BView* BView::FindView(const char* name) const
{
    if (!name)
        return nullptr;
    if (Name() && strcmp(Name(), name) == 0)
        return const_cast<BView*>(this);
    for (BView* child : fChildren) {
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

BRect BView::Frame() const
{
    return fFrame;
}

BRect BView::Bounds() const
{
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BView::MoveTo(BPoint where)
{
    MoveTo(where.x, where.y);
}

void BView::MoveTo(float x, float y)
{
    fFrame.OffsetTo(x, y);
    NativeLock lock;
    placePeers();
}

void BView::MoveBy(float dx, float dy)
{
    MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BView::ResizeTo(float width, float height)
{
    // setFrame places what moved or changed size, and only that.
    setFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
}

void BView::ResizeBy(float dw, float dh)
{
    ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

void BView::setFrame(BRect frame)
{
    float dw = frame.Width() - fFrame.Width();
    float dh = frame.Height() - fFrame.Height();
    bool moved = frame.left != fFrame.left || frame.top != fFrame.top;
    fFrame = frame;
    if (dw != 0 || dh != 0) {
        // The frames above are final, so each child that changes places
        // itself; a child that keeps its frame keeps its place in the
        // window, and so does everything inside it. Only the children that
        // follow a side are visited: a window that grows with every view
        // added touches those, not every view it holds.
        for (BView* child : fFollowers)
            child->parentResized(dw, dh);
    }
    if (moved) {
        // Every peer inside has moved in window coordinates.
        NativeLock lock;
        placePeers();
    } else if ((dw != 0 || dh != 0) && fPeer) {
        NativeLock lock;
        BPoint origin = originInWindow();
        fPeer->Place(host::nativeCoordinate(origin.x), host::nativeCoordinate(origin.y),
            host::nativeSize(fFrame.Width()), host::nativeSize(fFrame.Height()));
    }
    if ((dw != 0 || dh != 0) && (fFlags & B_FRAME_EVENTS))
        FrameResized(fFrame.Width(), fFrame.Height());
}

void BView::parentResized(float dw, float dh)
{
    uint32 mode = fResizingMode;
    BRect frame = fFrame;
    frame.top += sideShift((mode >> 12) & 0xf, 3, dh);
    frame.left += sideShift((mode >> 8) & 0xf, 4, dw);
    frame.bottom += sideShift((mode >> 4) & 0xf, 3, dh);
    frame.right += sideShift(mode & 0xf, 4, dw);
    setFrame(frame);
}

bool BView::followsParent() const
{
    uint32 mode = fResizingMode;
    return sideShift((mode >> 12) & 0xf, 3, 1) != 0 || sideShift((mode >> 8) & 0xf, 4, 1) != 0
        || sideShift((mode >> 4) & 0xf, 3, 1) != 0 || sideShift(mode & 0xf, 4, 1) != 0;
}

void BView::collectFollowers()
{
    fFollowers.clear();
    for (BView* child : fChildren) {
        if (child->followsParent())
            fFollowers.push_back(child);
    }
}

void BView::SetResizingMode(uint32 mode)
{
    bool followed = followsParent();
    fResizingMode = mode;
    if (fParent && followsParent() != followed)
        fParent->collectFollowers();
}

BPoint BView::originInWindow() const
{
    BPoint origin;
    for (const BView* view = this; view; view = view->fParent)
        origin += view->fFrame.LeftTop();
    return origin;
}

void BView::placePeers()
{
    if (fPeer) {
        BPoint origin = originInWindow();
        fPeer->Place(host::nativeCoordinate(origin.x), host::nativeCoordinate(origin.y),
            host::nativeSize(fFrame.Width()), host::nativeSize(fFrame.Height()));
    }
    for (BView* child : fChildren)
        child->placePeers();
}

void BView::setWindow(BWindow* window)
{
    if (fWindow && !window)
        DetachedFromWindow();
    fWindow = window;
    SetLooper(window);
    if (window)
        AttachedToWindow();
    for (BView* child : fChildren)
        child->setWindow(window);
}

void BView::Show()
{
    if (!fHidden)
        return;
    fHidden = false;
    if (fPeer) {
        NativeLock lock;
        fPeer->SetHidden(false);
    }
}

void BView::Hide()
{
    if (fHidden)
        return;
    fHidden = true;
    if (fPeer) {
        NativeLock lock;
        fPeer->SetHidden(true);
    }
}

bool BView::IsHidden() const
{
    for (const BView* view = this; view; view = view->fParent) {
        if (view->fHidden)
            return true;
    }
    return fWindow ? fWindow->IsHidden() : false;
}

void BView::SetFont(const BFont* font, uint32 properties)
{
    if (!font)
        return;
    if (properties & B_FONT_SIZE)
        fFont.SetSize(font->Size());
    if (fPeer) {
        NativeLock lock;
        fPeer->FontChanged(fFont.Size());
    }
}

void BView::GetFont(BFont* font) const
{
    if (font)
        *font = fFont;
}

void BView::SetFontSize(float size)
{
    fFont.SetSize(size);
    if (fPeer) {
        NativeLock lock;
        fPeer->FontChanged(fFont.Size());
    }
}

void BView::GetFontHeight(font_height* height) const
{
    fFont.GetHeight(height);
}

float BView::StringWidth(const char* text) const
{
    return fFont.StringWidth(text);
}

float BView::StringWidth(const char* text, int32 length) const
{
    return fFont.StringWidth(text, length);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
    point += originInWindow();
    if (fWindow)
        point += fWindow->Frame().LeftTop();
    return point;
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
    point -= originInWindow();
    if (fWindow)
        point -= fWindow->Frame().LeftTop();
    return point;
}

BPoint BView::ConvertToParent(BPoint point) const
{
    return point + fFrame.LeftTop();
}

void BView::SetToolTip(const char* text)
{
    if (fPeer) {
        NativeLock lock;
        fPeer->SetToolTip(text);
    }
}

void BView::MakeFocus(bool focus)
{
    if (fPeer) {
        NativeLock lock;
        fPeer->Focus(focus);
    }
}

bool BView::IsFocus() const
{
    if (!fPeer)
        return false;
    NativeLock lock;
    return fPeer->HasFocus();
}

void BView::Invalidate()
{
    if (fPeer) {
        NativeLock lock;
        fPeer->Redraw();
    }
    if (!host::onLoopThread())
        host::wakeLoop();
}

void BView::AttachedToWindow()
{
}

void BView::DetachedFromWindow()
{
}

void BView::MouseDown(BPoint)
{
}

void BView::FrameResized(float, float)
{
}

void BView::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = fFrame.Width();
    if (height)
        *height = fFrame.Height();
}

bool BView::AcceptsDrop(const BMessage*)
{
    return false;
}

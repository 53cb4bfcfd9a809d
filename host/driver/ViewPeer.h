// The native side of a view, made by the driver's factory for the view's
// kind: whatever draws the view and takes its input. The view tells its
// peer its rectangle in window coordinates after every move or resize (the
// driver's native side never places anything itself), and whether it is
// hidden. Where the native sides of a tree of views join each other is the
// driver's business (Driver::ViewAdded).
//
// Peers are made, changed and deleted with the native lock held
// (host::NativeLock): a driver's factory takes it around the construction.
// A peer reports the user's actions back to its view on the window's
// thread (runInView), never directly from the native side.
#pragma once

class BView;

namespace host {

class ViewPeer {
public:
    ViewPeer() = default;
    virtual ~ViewPeer() = default;
    ViewPeer(const ViewPeer&) = delete;
    ViewPeer& operator=(const ViewPeer&) = delete;

    // Set once by the view that the peer belongs to.
    void SetView(BView* view) { fView = view; }
    BView* View() const { return fView; }

    // The view's rectangle in window coordinates, already clamped to what
    // the native side accepts (host/driver/Geometry.h), and its visibility.
    virtual void Place(int x, int y, int w, int h) = 0;
    virtual void SetHidden(bool hidden) = 0;

    // The view's font size changed.
    virtual void FontChanged(float size) = 0;
    // Draws the view anew at the loop's next turn.
    virtual void Redraw() = 0;

    // The view's help text, for it and everything inside it; null or empty
    // for none.
    virtual void SetToolTip(const char* tip) = 0;

    // Gives the view the keyboard focus, or takes it away; HasFocus tells
    // whether the focus is on the view or inside it.
    virtual void Focus(bool focus) = 0;
    virtual bool HasFocus() const = 0;

private:
    BView* fView = nullptr;
};

} // namespace host

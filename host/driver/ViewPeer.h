// The native side of a view: the FLTK widget that draws it and takes its
// input. FLTK places widgets in window coordinates, so the view tells its
// peer the absolute rectangle after every move or resize; FLTK's own
// resizing of groups is never used (a peer's group overrides resize to move
// only itself).
//
// Peers are made, changed and deleted with the native lock held
// (host::lockNative): a make...Peer function takes it around the widget's
// construction. The base class clears FLTK's "current group" when a peer is
// constructed, so a new widget never lands in an unrelated group.
#pragma once

class Fl_Widget;
class Fl_Group;
class BView;

namespace host {

class ViewPeer {
public:
    ViewPeer();
    // Deletes the widget given to Adopt, if any. A peer that keeps its widget
    // some other way deletes it in its own destructor.
    virtual ~ViewPeer();
    ViewPeer(const ViewPeer&) = delete;
    ViewPeer& operator=(const ViewPeer&) = delete;

    // Set once by the view that the peer belongs to.
    void SetView(BView* view) { fView = view; }
    BView* View() const { return fView; }

    virtual Fl_Widget* Widget() const = 0;
    // The group that children's widgets join; null when the view's widget
    // takes no children (most controls). Children of such a view join the
    // nearest group above it.
    virtual Fl_Group* ChildGroup() const { return nullptr; }

    // The view's rectangle in window coordinates (already clamped to what X
    // allows) and its visibility. The default resizes the widget and
    // redraws its window.
    virtual void Place(int x, int y, int w, int h);
    virtual void SetHidden(bool hidden);

    // The view's font size changed; the default sets the widget's label size.
    virtual void FontChanged(float size);
    virtual void Redraw();

    // Gives the widget the keyboard focus, or takes it away; HasFocus tells
    // whether the focus is on the widget or inside it.
    virtual void Focus(bool focus);
    virtual bool HasFocus() const;

    // Moves the widget into group, before the widget `before` (last when
    // null); a widget already in that group stays where it is.
    void JoinGroup(Fl_Group* group, Fl_Widget* before = nullptr);
    // Takes the widget out of its group.
    void LeaveGroup();

protected:
    // The peer owns widget from now on: the destructor deletes it.
    void Adopt(Fl_Widget* widget) { fOwned = widget; }

private:
    BView* fView;
    Fl_Widget* fOwned;
};

// The peer of a plain BView: a group that draws nothing but a background and
// turns a click on that background (one that no child widget takes) into the
// view's MouseDown hook, in the window's thread.
ViewPeer* makePlainViewPeer();

} // namespace host

// The native side of a view: the FLTK widget that draws it and takes its
// input. FLTK places widgets in window coordinates, so the view tells its
// peer the absolute rectangle after every move or resize; FLTK's own
// resizing of groups is never used.
#pragma once

class Fl_Widget;
class Fl_Group;
class BView;

namespace host {

class ViewPeer {
public:
    ViewPeer();
    virtual ~ViewPeer();                   // deletes the widget
    ViewPeer(const ViewPeer&) = delete;
    ViewPeer& operator=(const ViewPeer&) = delete;

    // Set once by the view that the peer belongs to.
    void SetView(BView* view) { fView = view; }
    BView* View() const { return fView; }

    virtual Fl_Widget* Widget() const = 0;
    // The group that children's widgets join; null when the view's widget
    // takes no children (most controls).
    virtual Fl_Group* ChildGroup() const { return nullptr; }

    // The view's rectangle in window coordinates (already clamped to what X
    // allows) and its visibility.
    virtual void Place(int x, int y, int w, int h);
    virtual void SetHidden(bool hidden);

    virtual void FontChanged(float size);
    virtual void Redraw();

private:
    BView* fView;
};

// The peer of a plain BView: a group that draws nothing but a background and
// turns a click on that background into the view's MouseDown hook.
ViewPeer* makePlainViewPeer();

} // namespace host

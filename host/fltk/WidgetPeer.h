// The FLTK side of every peer of the FLTK driver: the widget that draws the
// view and takes its input. FLTK places widgets in window coordinates, so
// the view tells its peer the absolute rectangle after every move or
// resize; FLTK's own resizing of groups is never used (a peer's group is a
// PlacedGroup, which moves only itself).
//
// A peer of kind P (host/driver/) is an FltkPeer<P>: it is both the kind
// the kits call and a WidgetPeer, whose widget the driver's own code
// reaches (WidgetPeer::Of). The widgets of a tree of views join the nearest
// FLTK group above them: a view's own group (ChildGroup), or the FLTK
// window of the views' window.
//
// The base clears FLTK's "current group" when a peer is constructed, so a
// new widget never lands in an unrelated group.
//
// A view gives its peer its rectangle in the system's own pixels, those of
// a 96-dpi screen; the widget takes it at the display's scale (Density.h),
// as it takes the view's font size. Peers made before the display opened
// are placed again, and their fonts set again, once its scale is known.
#pragma once

#include "host/driver/ControlPeers.h"
#include "host/driver/Loop.h"
#include "host/driver/ViewPeer.h"
#include "host/fltk/Accessible.h"

#include <cstdint>
#include <vector>

class BView;
class BWindow;
class Fl_Group;
class Fl_Widget;
class Fl_Window;

namespace host {

class WidgetPeer {
public:
    WidgetPeer();
    // Deletes the widget given to Adopt, if any. A peer that keeps its widget
    // some other way deletes it in its own destructor.
    virtual ~WidgetPeer();
    WidgetPeer(const WidgetPeer&) = delete;
    WidgetPeer& operator=(const WidgetPeer&) = delete;

    // The FLTK side of the view's peer; null for a view without one.
    static WidgetPeer* Of(const BView* view);

    virtual Fl_Widget* Widget() const = 0;
    // The group that children's widgets join; null when the view's widget
    // takes no children (most controls). Children of such a view join the
    // nearest group above it.
    virtual Fl_Group* ChildGroup() const { return nullptr; }

    // Moves the widget into group, before the widget `before` (last when
    // null); a widget already in that group stays where it is.
    void JoinGroup(Fl_Group* group, Fl_Widget* before = nullptr);
    // Takes the widget out of its group.
    void LeaveGroup();

    // What the peers do with their widget unless they say otherwise: the
    // view's operations of the same names (host/driver/ViewPeer.h,
    // ControlPeers.h). The last two take the native lock themselves.
    void PlaceWidget(int x, int y, int w, int h);
    // The width last given to PlaceWidget, in the system's pixels.
    int PlacedWidth() const { return fPlaced[2]; }
    void SetWidgetHidden(bool hidden);
    // Gives the widget the UI font at the view's size (applyFont). A peer
    // with more text than its widget's label, or that measures by the size,
    // does its part after the base's. Called with the native lock held.
    virtual void ApplyFont(float size);
    void RedrawWidget();
    void FocusWidget(bool focus);
    bool WidgetHasFocus() const;
    void EnableWidget(bool enabled);
    void SetWidgetNavigable(bool navigable);
    // The tip goes to the widget and every widget inside it, where the
    // pointer may rest and the focus may land. Call it once the widgets
    // inside are made.
    void SetWidgetToolTip(const char* tip);

    // Places every peer again, and sets its view's font again, at the
    // display's scale now known. Called with the native lock held.
    static void RescaleAll();
    // Places again every peer whose widget is in group, as its view placed
    // it last: the group's shift (ShiftedGroup.h) has changed.
    static void PlaceAllIn(const Fl_Group* group);

    // What an assistive tool sees of the widget (Accessible.h), with the
    // native lock held: by default no role, so the widgets inside are seen
    // instead. The rectangle and the focus, enabled and focusable states
    // are filled in from the widget before the peer's own part.
    virtual void Describe(AccessibleFacts* facts) const;
    // Carries out a tool's request on the loop's thread; by default only
    // Focus, which gives the widget the keyboard focus.
    virtual void Operate(const AccessibleRequest& request);

    // A number no other peer of the process has had: it tells a peer from
    // one made later at the same address.
    uint64_t Serial() const { return fSerial; }
    // The live peer with that serial, or null; every live peer. Called
    // with the native lock held.
    static WidgetPeer* FindSerial(uint64_t serial);
    static std::vector<WidgetPeer*> Live();

protected:
    // The peer owns widget from now on: the destructor deletes it.
    void Adopt(Fl_Widget* widget) { fOwned = widget; }

private:
    Fl_Widget* fOwned;
    int fPlaced[4] = {0, 0, 1, 1};
    uint64_t fSerial;
};

// The peer's widget changed: it is drawn anew at the loop's next turn.
void changed(WidgetPeer* peer);

// A peer of kind P drawn by a widget.
template<class P>
class FltkPeer : public P, public WidgetPeer {
public:
    void Place(int x, int y, int w, int h) override { PlaceWidget(x, y, w, h); }
    void SetHidden(bool hidden) override { SetWidgetHidden(hidden); }
    void FontChanged(float size) override
    {
        NativeLock lock;
        ApplyFont(size);
        changed(this);
    }
    void Redraw() override { RedrawWidget(); }
    void Focus(bool focus) override { FocusWidget(focus); }
    bool HasFocus() const override { return WidgetHasFocus(); }
    void SetToolTip(const char* tip) override { SetWidgetToolTip(tip); }
};

// A control's peer of kind P drawn by a widget.
template<class P>
class FltkControlPeer : public FltkPeer<P> {
public:
    void SetEnabled(bool enabled) override { this->EnableWidget(enabled); }
    void SetNavigable(bool navigable) override { this->SetWidgetNavigable(navigable); }
};

// The FLTK window of a window of the kits: the group its top-level views'
// widgets join. Null for a window without a peer of the FLTK driver.
Fl_Window* nativeWindow(const BWindow* window);

} // namespace host

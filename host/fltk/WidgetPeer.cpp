#include "host/fltk/WidgetPeer.h"

#include "host/fltk/Density.h"
#include "host/fltk/FltkDriver.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/PlacedGroup.h"
#include "host/fltk/ShiftedGroup.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <set>

namespace host {

namespace {

// Every peer alive, for placing them all again when the scale is known.
// Peers come and go with the native lock held.
std::set<WidgetPeer*>& livePeers()
{
    static std::set<WidgetPeer*> peers;
    return peers;
}

uint64_t gLastSerial = 0; // guarded by the native lock, as the set is

} // namespace

WidgetPeer::WidgetPeer() : fOwned(nullptr), fSerial(++gLastSerial)
{
    // A widget constructed while a group is "current" joins it: never let a
    // peer's widget land in whatever group was open last.
    Fl_Group::current(nullptr);
    livePeers().insert(this);
}

WidgetPeer::~WidgetPeer()
{
    livePeers().erase(this);
    delete fOwned;
}

void WidgetPeer::RescaleAll()
{
    for (WidgetPeer* peer : livePeers()) {
        peer->PlaceWidget(peer->fPlaced[0], peer->fPlaced[1], peer->fPlaced[2], peer->fPlaced[3]);
        // The view keeps its font's size; a peer of no view has the plain one.
        if (auto* view = dynamic_cast<ViewPeer*>(peer)) {
            BFont font;
            if (view->View())
                view->View()->GetFont(&font);
            view->FontChanged(font.Size());
        }
        peer->RedrawWidget();
    }
}

void WidgetPeer::PlaceAllIn(const Fl_Group* group)
{
    for (WidgetPeer* peer : livePeers()) {
        Fl_Widget* widget = peer->Widget();
        if (widget && group->contains(widget))
            peer->PlaceWidget(
                peer->fPlaced[0], peer->fPlaced[1], peer->fPlaced[2], peer->fPlaced[3]);
    }
}

void WidgetPeer::Describe(AccessibleFacts* facts) const
{
    (void)facts;
}

void WidgetPeer::Operate(const AccessibleRequest& request)
{
    if (request.kind == AccessibleRequest::Focus)
        FocusWidget(true);
}

std::vector<WidgetPeer*> WidgetPeer::Live()
{
    return {livePeers().begin(), livePeers().end()};
}

WidgetPeer* WidgetPeer::FindSerial(uint64_t serial)
{
    for (WidgetPeer* peer : livePeers()) {
        if (peer->fSerial == serial)
            return peer;
    }
    return nullptr;
}

WidgetPeer* WidgetPeer::Of(const BView* view)
{
    // Another driver's peer (or a test's) has no widget.
    return view && view->Peer() ? dynamic_cast<WidgetPeer*>(view->Peer()) : nullptr;
}

void WidgetPeer::PlaceWidget(int x, int y, int w, int h)
{
    fPlaced[0] = x;
    fPlaced[1] = y;
    fPlaced[2] = w;
    fPlaced[3] = h;
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    NativeRect native = scaledRect(x, y, w, h);
    int dx = 0, dy = 0;
    shiftOf(widget, &dx, &dy);
    x = native.x + dx;
    y = native.y + dy;
    w = native.width;
    h = native.height;
    if (widget->x() == x && widget->y() == y && widget->w() == w && widget->h() == h)
        return;
    widget->resize(x, y, w, h);
    // The old place needs repainting as much as the new one.
    if (Fl_Window* window = widget->window())
        window->redraw();
}

void WidgetPeer::SetWidgetHidden(bool hidden)
{
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    if (hidden)
        widget->hide();
    else
        widget->show();
}

void WidgetPeer::ApplyFont(float size)
{
    if (Fl_Widget* widget = Widget())
        applyFont(widget, size);
}

void WidgetPeer::RedrawWidget()
{
    if (Fl_Widget* widget = Widget())
        widget->redraw();
}

namespace {

void giveToolTip(Fl_Widget* widget, const char* tip)
{
    widget->copy_tooltip(tip && *tip ? tip : nullptr);
    if (Fl_Group* group = widget->as_group()) {
        for (int i = 0; i < group->children(); i++)
            giveToolTip(group->child(i), tip);
    }
}

} // namespace

void WidgetPeer::SetWidgetToolTip(const char* tip)
{
    NativeLock lock;
    if (Fl_Widget* widget = Widget())
        giveToolTip(widget, tip);
}

void WidgetPeer::FocusWidget(bool focus)
{
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    if (focus)
        widget->take_focus();
    else if (Fl::focus() && widget->contains(Fl::focus()))
        Fl::focus(nullptr);
}

bool WidgetPeer::WidgetHasFocus() const
{
    Fl_Widget* widget = Widget();
    return widget && Fl::focus() && widget->contains(Fl::focus());
}

void WidgetPeer::JoinGroup(Fl_Group* group, Fl_Widget* before)
{
    Fl_Widget* widget = Widget();
    if (!widget || !group || widget->parent() == group)
        return;
    int index = before ? group->find(before) : group->children();
    group->insert(*widget, index);
}

void WidgetPeer::LeaveGroup()
{
    Fl_Widget* widget = Widget();
    if (widget && widget->parent())
        widget->parent()->remove(widget);
}

namespace {

// The group that the widgets of view's children join: the view's own, else
// the nearest above it, else the FLTK window of the views' window.
Fl_Group* childGroup(const BView* view)
{
    WidgetPeer* peer = WidgetPeer::Of(view);
    if (peer && peer->ChildGroup())
        return peer->ChildGroup();
    if (const BView* parent = view->Parent())
        return childGroup(parent);
    return view->Window() ? nativeWindow(view->Window()) : nullptr;
}

void joinWidgets(const BView* view, Fl_Group* group, Fl_Widget* before)
{
    if (WidgetPeer* peer = WidgetPeer::Of(view)) {
        peer->JoinGroup(group, before);
        // Children of a view with a group of its own are already inside it.
        if (peer->ChildGroup())
            return;
    }
    for (int32 i = 0; i < view->CountChildren(); i++)
        joinWidgets(view->ChildAt(i), group, before);
}

void leaveWidgets(const BView* view)
{
    if (WidgetPeer* peer = WidgetPeer::Of(view)) {
        peer->LeaveGroup();
        if (peer->ChildGroup())
            return;
    }
    for (int32 i = 0; i < view->CountChildren(); i++)
        leaveWidgets(view->ChildAt(i));
}

Fl_Widget* firstWidget(const BView* view)
{
    WidgetPeer* peer = WidgetPeer::Of(view);
    if (peer && peer->Widget())
        return peer->Widget();
    for (int32 i = 0; i < view->CountChildren(); i++) {
        if (Fl_Widget* widget = firstWidget(view->ChildAt(i)))
            return widget;
    }
    return nullptr;
}

} // namespace

void FltkDriver::ViewAdded(BView* parent, BView* child, BView* before)
{
    if (Fl_Group* group = childGroup(parent))
        joinWidgets(child, group, before ? firstWidget(before) : nullptr);
}

void FltkDriver::ViewRemoved(BView* child)
{
    leaveWidgets(child);
}

namespace {

// A plain view's group, whose background takes the clicks on the view.
class PlainGroup : public PlacedGroup {
public:
    explicit PlainGroup(ViewPeer* peer) : PlacedGroup(peer)
    {
        end();
        resizable(nullptr);
        box(FL_FLAT_BOX);
        clip_children(1);
    }
};

class PlainViewPeer : public FltkPeer<ViewPeer> {
public:
    PlainViewPeer() : fGroup(new PlainGroup(this)) { Adopt(fGroup); }

    Fl_Widget* Widget() const override { return fGroup; }
    Fl_Group* ChildGroup() const override { return fGroup; }

private:
    PlainGroup* fGroup;
};

} // namespace

ViewPeer* FltkDriver::MakePlainViewPeer()
{
    NativeLock lock;
    return new PlainViewPeer();
}

} // namespace host

#include "host/driver/ViewPeer.h"

#include "host/fltk/Look.h"
#include "host/driver/Loop.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

namespace host {

ViewPeer::ViewPeer()
    : fView(nullptr), fOwned(nullptr)
{
    // A widget constructed while a group is "current" joins it: never let a
    // peer's widget land in whatever group was open last.
    Fl_Group::current(nullptr);
}

ViewPeer::~ViewPeer()
{
    delete fOwned;
}

void ViewPeer::Place(int x, int y, int w, int h)
{
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    if (widget->x() == x && widget->y() == y && widget->w() == w && widget->h() == h)
        return;
    widget->resize(x, y, w, h);
    // The old place needs repainting as much as the new one.
    if (Fl_Window* window = widget->window())
        window->redraw();
}

void ViewPeer::SetHidden(bool hidden)
{
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    if (hidden)
        widget->hide();
    else
        widget->show();
}

void ViewPeer::FontChanged(float size)
{
    if (Fl_Widget* widget = Widget()) {
        widget->labelsize(nativeFontSize(size));
        widget->redraw();
    }
}

void ViewPeer::Redraw()
{
    if (Fl_Widget* widget = Widget())
        widget->redraw();
}

void ViewPeer::Focus(bool focus)
{
    Fl_Widget* widget = Widget();
    if (!widget)
        return;
    if (focus)
        widget->take_focus();
    else if (Fl::focus() && widget->contains(Fl::focus()))
        Fl::focus(nullptr);
}

bool ViewPeer::HasFocus() const
{
    Fl_Widget* widget = Widget();
    return widget && Fl::focus() && widget->contains(Fl::focus());
}

void ViewPeer::JoinGroup(Fl_Group* group, Fl_Widget* before)
{
    Fl_Widget* widget = Widget();
    if (!widget || !group || widget->parent() == group)
        return;
    int index = before ? group->find(before) : group->children();
    group->insert(*widget, index);
}

void ViewPeer::LeaveGroup()
{
    Fl_Widget* widget = Widget();
    if (widget && widget->parent())
        widget->parent()->remove(widget);
}

namespace {

// A plain view's group. Children are placed by their views, so resizing the
// group moves only the group itself.
class PlainGroup : public Fl_Group {
public:
    explicit PlainGroup(ViewPeer* peer)
        : Fl_Group(0, 0, 1, 1), fPeer(peer)
    {
        end();
        resizable(nullptr);
        box(FL_FLAT_BOX);
        clip_children(1);
    }

    void resize(int x, int y, int w, int h) override { Fl_Widget::resize(x, y, w, h); }

    int handle(int event) override
    {
        int used = Fl_Group::handle(event);
        if (event == FL_PUSH && !used) {
            // A click on the view's own background: no child took it.
            BView* view = fPeer->View();
            BWindow* window = view ? view->Window() : nullptr;
            if (window) {
                BPoint inWindow(float(Fl::event_x()), float(Fl::event_y()));
                runInView(view, [view, inWindow] {
                    BWindow* owner = view->Window();
                    BPoint origin = view->ConvertToScreen(BPoint(0, 0)) - owner->Frame().LeftTop();
                    view->MouseDown(inWindow - origin);
                });
            }
            return 1;
        }
        return used;
    }

private:
    ViewPeer* fPeer;
};

class PlainViewPeer : public ViewPeer {
public:
    PlainViewPeer()
        : fGroup(new PlainGroup(this))
    {
        Adopt(fGroup);
    }

    Fl_Widget* Widget() const override { return fGroup; }
    Fl_Group* ChildGroup() const override { return fGroup; }

private:
    PlainGroup* fGroup;
};

} // namespace

ViewPeer* makePlainViewPeer()
{
    NativeLock lock;
    return new PlainViewPeer();
}

} // namespace host

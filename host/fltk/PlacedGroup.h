// The group of a peer whose view holds child views: every child's widget is
// placed by its own view (WidgetPeer::PlaceWidget), so resizing the group
// moves and sizes the group alone. FLTK's own resizing would move the
// children along, or stretch them in proportion, a second time. A group
// that lays out widgets of its own (not views') does so after this resize.
//
// Given a peer, the group is its view's background: a press that no child
// takes reaches the view's MouseDown (reportMouseDown).
#pragma once

#include "host/fltk/PeerSupport.h"

#include <FL/Fl_Group.H>

namespace host {

class PlacedGroup : public Fl_Group {
public:
    // Begun as FLTK's groups are: widgets made now join it until end().
    explicit PlacedGroup(ViewPeer* background = nullptr)
        : Fl_Group(0, 0, 1, 1),
          fBackground(background)
    {
    }

    void resize(int x, int y, int w, int h) override { Fl_Widget::resize(x, y, w, h); }

    int handle(int event) override
    {
        int taken = Fl_Group::handle(event);
        if (event == FL_PUSH && !taken && fBackground) {
            reportMouseDown(fBackground, this);
            return 1;
        }
        return taken;
    }

private:
    ViewPeer* fBackground;
};

} // namespace host

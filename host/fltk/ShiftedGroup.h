// A group whose widgets are drawn away from where their views place them:
// scrolled, or moved down to the window's bottom edge. A peer's widget sits
// where its view says plus the shift of the nearest such group above it
// (WidgetPeer::PlaceWidget), so a view that moves its widget again later
// still finds it shifted. The group itself is placed by its window and,
// resized, moves nothing of its own.
#pragma once

#include <FL/Fl_Group.H>

namespace host {

class ShiftedGroup : public Fl_Group {
public:
    ShiftedGroup() : Fl_Group(0, 0, 1, 1)
    {
        end();
        resizable(nullptr);
    }

    void resize(int x, int y, int w, int h) override { Fl_Widget::resize(x, y, w, h); }

    // In native pixels, added to the views' places.
    int shiftX = 0;
    int shiftY = 0;
};

// The shift of the nearest ShiftedGroup above widget (none: 0, 0).
inline void shiftOf(const Fl_Widget* widget, int* dx, int* dy)
{
    *dx = 0;
    *dy = 0;
    for (const Fl_Widget* group = widget->parent(); group; group = group->parent()) {
        if (auto* shifted = dynamic_cast<const ShiftedGroup*>(group)) {
            *dx = shifted->shiftX;
            *dy = shifted->shiftY;
            return;
        }
    }
}

} // namespace host

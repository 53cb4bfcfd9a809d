#include "host/fltk/PeerSupport.h"

#include "host/driver/Loop.h"
#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Past the label types FLTK and its schemes define for themselves.
constexpr Fl_Labeltype kRawLabel = Fl_Labeltype(FL_FREE_LABELTYPE + 3);
constexpr Fl_Labeltype kRawArrowLabel = Fl_Labeltype(FL_FREE_LABELTYPE + 4);

// The raw label type labels the items of menus, which FLTK lays out and
// draws itself: each gets a little room around its text, at the display's
// scale, so that a list reads as the desktop's lists do.
int itemInset()
{
    return scaled(4);
}

void drawRawLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    int inset = itemInset();
    drawRawText(label->value, x + inset, y, std::max(0, w - 2 * inset), h, align);
}

void measureRawLabel(const Fl_Label* label, int& w, int& h)
{
    fl_font(label->font, label->size);
    // The whole width, up to what a window can hold (FLTK sizes pop-up
    // menus by it), and the room around it.
    w = drawnTextWidth(label->value) + 2 * itemInset();
    // FLTK adds 4 pixels between items; at any scale they get 3 at 96 dpi
    // above and below.
    h = fl_height() + std::max(0, scaled(6) - 4);
}

void drawRawArrowLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    int text = drawnTextWidth(label->value);
    int room = std::max(0, w - scaled(kMenuArrowWidth));
    drawRawText(label->value, x, y, room, h, align);
    // A triangle 7 wide and 4 high, centred on the text's line.
    int left = x + std::min(text, room) + scaled(kMenuArrowWidth) - 7;
    int top = y + h / 2 - 1;
    fl_polygon(left, top, left + 7, top, left + 3, top + 4);
}

void measureRawArrowLabel(const Fl_Label* label, int& w, int& h)
{
    measureRawLabel(label, w, h);
    w += scaled(kMenuArrowWidth);
}

} // namespace

Fl_Labeltype rawArrowLabelType()
{
    static bool registered = false;
    if (!registered) {
        Fl::set_labeltype(kRawArrowLabel, drawRawArrowLabel, measureRawArrowLabel);
        registered = true;
    }
    return kRawArrowLabel;
}

Fl_Labeltype rawLabelType()
{
    static bool registered = false;
    if (!registered) {
        Fl::set_labeltype(kRawLabel, drawRawLabel, measureRawLabel);
        registered = true;
    }
    return kRawLabel;
}

void applyFont(Fl_Widget* widget, float size)
{
    int native = nativeFontSize(size);
    widget->labelfont(Fl_Font(uiFont()));
    widget->labelsize(Fl_Fontsize(native));
    if (Fl_Input_* input = dynamic_cast<Fl_Input_*>(widget)) {
        input->textfont(Fl_Font(uiFont()));
        input->textsize(Fl_Fontsize(native));
    }
}

void reportMouseDown(ViewPeer* peer, const Fl_Widget* widget)
{
    BView* view = peer->View();
    float scale = displayScale();
    BPoint where(
        float(Fl::event_x() - widget->x()) / scale, float(Fl::event_y() - widget->y()) / scale);
    runInView(view, [view, where] { view->MouseDown(where); });
}

void changed(WidgetPeer* peer)
{
    peer->RedrawWidget();
    if (!onLoopThread())
        wakeLoop();
}

void WidgetPeer::EnableWidget(bool enabled)
{
    NativeLock lock;
    if (enabled)
        Widget()->activate();
    else
        Widget()->deactivate();
    changed(this);
}

void WidgetPeer::SetWidgetNavigable(bool navigable)
{
    NativeLock lock;
    if (navigable)
        Widget()->set_visible_focus();
    else
        Widget()->clear_visible_focus();
}

} // namespace host

#include "host/fltk/PeerSupport.h"

#include "host/driver/Loop.h"
#include "host/fltk/Look.h"
#include "host/fltk/TextLine.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

// Past the label types FLTK and its schemes define for themselves.
constexpr Fl_Labeltype kRawLabel = Fl_Labeltype(FL_FREE_LABELTYPE + 3);
constexpr Fl_Labeltype kRawArrowLabel = Fl_Labeltype(FL_FREE_LABELTYPE + 4);

void drawRawLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    drawRawText(label->value, x, y, w, h, align);
}

// The whole width, up to what a window can hold: FLTK sizes pop-up menus
// by it.
int labelWidth(const char* text)
{
    if (!text)
        return 0;
    return int(std::ceil(std::min(lineWidth(text, std::strlen(text)), double(kNativeReach))));
}

void measureRawLabel(const Fl_Label* label, int& w, int& h)
{
    fl_font(label->font, label->size);
    w = labelWidth(label->value);
    h = fl_height();
}

void drawRawArrowLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    int text = labelWidth(label->value);
    int room = std::max(0, w - int(kMenuArrowWidth));
    drawRawText(label->value, x, y, room, h, align);
    // A triangle 7 wide and 4 high, centred on the text's line.
    int left = x + std::min(text, room) + int(kMenuArrowWidth) - 7;
    int top = y + h / 2 - 1;
    fl_polygon(left, top, left + 7, top, left + 3, top + 4);
}

void measureRawArrowLabel(const Fl_Label* label, int& w, int& h)
{
    measureRawLabel(label, w, h);
    w += int(kMenuArrowWidth);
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

void drawRawText(const char* text, int x, int y, int w, int h, Fl_Align align)
{
    if (!text || !*text)
        return;
    size_t length = std::strlen(text);
    // A left-aligned line needs no width, which for a long text saves
    // measuring all of it.
    double tx = x;
    if (!(align & FL_ALIGN_LEFT)) {
        double width = std::ceil(lineWidth(text, length));
        tx = align & FL_ALIGN_RIGHT ? x + w - width : x + std::trunc((w - width) / 2);
    }
    int height = fl_height();
    int baseline = y + (h - height) / 2 + height - fl_descent();
    bool clip = (align & FL_ALIGN_CLIP) != 0;
    if (clip)
        fl_push_clip(x, y, w, h);
    drawLine(text, length, tx, baseline);
    if (clip)
        fl_pop_clip();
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
    BPoint where(float(Fl::event_x() - widget->x()), float(Fl::event_y() - widget->y()));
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

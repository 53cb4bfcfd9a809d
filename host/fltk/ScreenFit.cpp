// The window's children move into the pane when it starts scrolling, and
// the widgets of the fixed band out of their group into the band: both are
// ShiftedGroups, so the views keep placing their widgets as before and the
// shift (the scroll, or the band's distance from the content's bottom) is
// added to every place. Scrolling places the pane's peers again.
//
// The window manager's frame is known once it has framed the window
// (_NET_FRAME_EXTENTS); until then a manager's usual frame is assumed, and
// the window is fitted again when the real one is known.
#define FL_INTERNALS // fl_xid, fl_display

#include "host/fltk/ScreenFit.h"

#include "host/fltk/Density.h"
#include "host/fltk/ShiftedGroup.h"
#include "host/fltk/WidgetPeer.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <set>
#include <vector>

namespace host {

namespace {

// The fits alive, for the one handler that sees the frames change.
std::set<ScreenFit*>& liveFits()
{
    static std::set<ScreenFit*> fits;
    return fits;
}

bool windowManagerRuns()
{
    static const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), check, 0, 1,
                     False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && count == 1;
    if (data)
        XFree(data);
    return found;
}

Atom frameExtentsAtom()
{
    static const Atom atom = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
    return atom;
}

int scrollBarWidth()
{
    return scaled(float(Fl::scrollbar_size()));
}

} // namespace

ScreenFit::ScreenFit(Fl_Window* window) : fWindow(window)
{
    if (liveFits().empty())
        Fl::add_system_handler(watchFrame, nullptr);
    liveFits().insert(this);
}

ScreenFit::~ScreenFit()
{
    liveFits().erase(this);
    if (liveFits().empty())
        Fl::remove_system_handler(watchFrame);
    if (fPane)
        Fl::remove_check(watchFocus, this);
    // The pane, the band and the bars are the window's children, and go
    // with it.
}

ScreenFit::Frame ScreenFit::frameExtents() const
{
    if (fWindow->shown()) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = XGetWindowProperty(fl_display, fl_xid(fWindow), frameExtentsAtom(), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && format == 32 && count == 4;
        Frame frame{0, 0, 0, 0};
        if (found) {
            const long* sides = reinterpret_cast<const long*>(data);
            frame = {int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
        }
        if (data)
            XFree(data);
        if (found)
            return frame;
    }
    // A manager's title bar and borders, as most draw them; the decorations
    // are not drawn larger at a higher density.
    if (windowManagerRuns())
        return {6, 6, 32, 6};
    return {0, 0, 0, 0};
}

bool ScreenFit::frameFits() const
{
    Fl_Window* w = fWindow;
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, w->x(), w->y());
    Frame frame = frameExtents();
    // A window that fits stays where it was asked to be, its title bar
    // wherever that is.
    if (!fPane)
        return fContentWidth + frame.left + frame.right <= areaW
            && fContentHeight + frame.top + frame.bottom <= areaH;
    return w->x() - frame.left >= areaX && w->y() - frame.top >= areaY
        && w->x() + w->w() + frame.right <= areaX + areaW
        && w->y() + w->h() + frame.bottom <= areaY + areaH;
}

void ScreenFit::Place(int x, int y, int width, int height)
{
    fContentWidth = width;
    fContentHeight = height;
    fAskedX = x;
    fAskedY = y;
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, x, y);
    Frame frame = frameExtents();
    int roomW = std::max(1, areaW - frame.left - frame.right);
    int roomH = std::max(1, areaH - frame.top - frame.bottom);
    if (!fPane && width <= roomW && height <= roomH) {
        fWindow->resize(x, y, width, height);
        return;
    }
    if (!fPane)
        startScrolling();
    int bar = scrollBarWidth();
    bool vertical = height > roomH;
    bool horizontal = width + (vertical ? bar : 0) > roomW;
    if (horizontal && !vertical)
        vertical = height + bar > roomH;
    int w = std::min(width + (vertical ? bar : 0), roomW);
    int h = std::min(height + (horizontal ? bar : 0), roomH);
    int left = std::clamp(x, areaX + frame.left, areaX + areaW - frame.right - w);
    int top = std::clamp(y, areaY + frame.top, areaY + areaH - frame.bottom - h);
    int fixed = fFixedTop >= 0 ? std::max(0, height - fFixedTop) : 0;
    fWindow->resize(left, top, w, h);
    // Larger shows more, up to all of it; smaller keeps the band and a
    // little of the pane. (FLTK fixes the size of a window without a
    // resizable widget at each resize the program makes: the range comes
    // after.)
    fWindow->size_range(
        std::min(w, scaled(120)), std::min(h, fixed + scaled(60)), width + bar, height + bar);
    Resized();
}

void ScreenFit::startScrolling()
{
    Fl_Group::current(nullptr);
    fPane = new ShiftedGroup;
    fPane->clip_children(1);
    fFixed = new ShiftedGroup;
    fFixed->box(FL_FLAT_BOX);
    while (fWindow->children() > 0)
        fPane->add(fWindow->child(0));
    // The band's widgets leave their groups (the views' background) for it,
    // in their order.
    if (fFixedTop >= 0) {
        for (int i = 0; i < fPane->children(); i++) {
            Fl_Group* group = fPane->child(i)->as_group();
            if (!group)
                continue;
            fFixed->color(group->color());
            std::vector<Fl_Widget*> below;
            for (int j = 0; j < group->children(); j++) {
                if (group->child(j)->y() >= fFixedTop)
                    below.push_back(group->child(j));
            }
            for (Fl_Widget* widget : below)
                fFixed->add(widget);
        }
    }
    auto scrolled = [](Fl_Widget* widget, void* data) {
        auto* fit = static_cast<ScreenFit*>(data);
        fit->fFocus = Fl::focus(); // see Wheel
        int value = static_cast<Fl_Scrollbar*>(widget)->value();
        if (widget == fit->fVertical)
            fit->scrollTo(fit->fScrollX, value);
        else
            fit->scrollTo(value, fit->fScrollY);
    };
    fVertical = new Fl_Scrollbar(0, 0, 1, 1);
    fVertical->type(FL_VERTICAL);
    fHorizontal = new Fl_Scrollbar(0, 0, 1, 1);
    fHorizontal->type(FL_HORIZONTAL);
    for (Fl_Scrollbar* bar : {fVertical, fHorizontal}) {
        // The bars are for the pointer: Tab goes round the controls alone.
        bar->clear_visible_focus();
        bar->linesize(scaled(20));
        bar->callback(scrolled, this);
        bar->hide();
    }
    fWindow->add(fPane);
    fWindow->add(fFixed);
    fWindow->add(fVertical);
    fWindow->add(fHorizontal);
    Fl_Group::current(nullptr);
    Fl::add_check(watchFocus, this);
}

void ScreenFit::Resized()
{
    if (!fPane)
        return;
    int w = fWindow->w(), h = fWindow->h();
    int bar = scrollBarWidth();
    int fixed = fFixedTop >= 0 ? std::max(0, fContentHeight - fFixedTop) : 0;
    int body = fContentHeight - fixed;
    int area = h - fixed;
    bool vertical = body > area;
    bool horizontal = fContentWidth > w - (vertical ? bar : 0);
    if (horizontal && !vertical)
        vertical = body > area - bar;
    int paneW = std::max(1, w - (vertical ? bar : 0));
    int paneH = std::max(1, area - (horizontal ? bar : 0));
    fPane->resize(0, 0, paneW, paneH);
    fFixed->resize(0, h - fixed, w, std::max(1, fixed));
    fFixed->shiftY = h - fContentHeight;
    if (fixed > 0)
        fFixed->show();
    else
        fFixed->hide();
    fVertical->resize(paneW, 0, bar, paneH);
    fHorizontal->resize(0, paneH, paneW, bar);
    vertical ? fVertical->show() : fVertical->hide();
    horizontal ? fHorizontal->show() : fHorizontal->hide();
    WidgetPeer::PlaceAllIn(fFixed);
    scrollTo(fScrollX, fScrollY);
    fWindow->redraw();
}

void ScreenFit::scrollTo(int x, int y)
{
    int fixed = fFixedTop >= 0 ? std::max(0, fContentHeight - fFixedTop) : 0;
    int body = fContentHeight - fixed;
    int paneW = fPane->w(), paneH = fPane->h();
    x = std::clamp(x, 0, std::max(0, fContentWidth - paneW));
    y = std::clamp(y, 0, std::max(0, body - paneH));
    fVertical->value(y, paneH, 0, body);
    fHorizontal->value(x, paneW, 0, fContentWidth);
    if (x == -fPane->shiftX && y == -fPane->shiftY)
        return;
    fScrollX = x;
    fScrollY = y;
    fPane->shiftX = -x;
    fPane->shiftY = -y;
    WidgetPeer::PlaceAllIn(fPane);
    fPane->redraw();
}

bool ScreenFit::Wheel(int dx, int dy)
{
    if (!fPane)
        return false;
    // The user scrolls away from the focus: a focus that came before is not
    // brought back into view afterwards.
    fFocus = Fl::focus();
    int step = 3 * scaled(20);
    scrollTo(fScrollX + dx * step, fScrollY + dy * step);
    return true;
}

void ScreenFit::focusIntoView()
{
    Fl_Widget* focus = Fl::focus();
    if (focus == fFocus)
        return;
    fFocus = focus;
    if (!focus || focus == fPane || !fPane->contains(focus))
        return;
    // The pane's corner is the window's, so the widget's place is its place
    // in the pane's view.
    int margin = scaled(4);
    int x = fScrollX, y = fScrollY;
    if (focus->y() < margin)
        y += focus->y() - margin;
    else if (focus->y() + focus->h() > fPane->h() - margin)
        y += focus->y() + focus->h() - fPane->h() + margin;
    if (focus->x() < margin)
        x += focus->x() - margin;
    else if (focus->x() + focus->w() > fPane->w() - margin)
        x += std::min(focus->x() - margin, focus->x() + focus->w() - fPane->w() + margin);
    scrollTo(x, y);
}

void ScreenFit::watchFocus(void* fit)
{
    static_cast<ScreenFit*>(fit)->focusIntoView();
}

int ScreenFit::watchFrame(void* event, void*)
{
    auto* xevent = static_cast<XEvent*>(event);
    if (xevent->type != PropertyNotify || xevent->xproperty.atom != frameExtentsAtom())
        return 0;
    for (ScreenFit* fit : liveFits()) {
        if (fit->fWindow->shown() && fl_xid(fit->fWindow) == xevent->xproperty.window
            && fit->fContentWidth > 0 && !fit->frameFits())
            fit->Place(fit->fAskedX, fit->fAskedY, fit->fContentWidth, fit->fContentHeight);
    }
    return 0;
}

} // namespace host

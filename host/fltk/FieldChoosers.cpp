#include "host/fltk/FieldChoosers.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/storage/FolderListing.h"
#include "host/storage/Path.h"
#include "host/support/CalendarDate.h"
#include "host/support/OneLine.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace host {

std::string fltkFilter(const std::string& filter)
{
    std::vector<std::string> patterns = filterPatterns(filter.c_str());
    if (patterns.empty())
        return "";
    std::string joined;
    for (const std::string& pattern : patterns)
        joined += (joined.empty() ? "" : ",") + pattern;
    if (patterns.size() > 1)
        joined = "{" + joined + "}";
    return filter + "\t" + joined;
}

namespace {

// FLTK's native chooser shows GTK 2's dialog. Where only GTK 3 is there it
// loads that, finds a function of GTK 2 missing, says so on standard error
// and shows its own: so the toolkit's dialog is asked for only where GTK 2
// loads. The library stays loaded, for FLTK to find it again.
bool toolkitDialogLoads()
{
    static const bool loads = dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY | RTLD_LOCAL) != nullptr;
    return loads;
}

} // namespace

void chooseFile(const FieldChooser& chooser, const std::string& text, const FieldPick& pick)
{
    Fl::option(Fl::OPTION_FNFC_USES_GTK, toolkitDialogLoads());
    Fl_Native_File_Chooser dialog;
    switch (chooser.mode) {
        case FieldChooser::Open:
            dialog.type(Fl_Native_File_Chooser::BROWSE_FILE);
            dialog.title("Open");
            break;
        case FieldChooser::Save:
            dialog.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
            dialog.title("Save");
            dialog.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
            break;
        case FieldChooser::Folder:
            dialog.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
            dialog.title("Choose a folder");
            break;
    }
    bool hidden = false;
    std::string folder = chooserStartFolder(text, &hidden);
    dialog.directory(folder.c_str());
    // The field's file is offered again where it is one of the folder's.
    BPath path(text.c_str());
    if (!text.empty() && text.back() != '/' && path.Path() && path.Path() != folder && path.Leaf())
        dialog.preset_file(path.Leaf());
    std::string filter = fltkFilter(chooser.filter);
    if (!filter.empty() && chooser.mode != FieldChooser::Folder)
        dialog.filter(filter.c_str());
    if (dialog.show() != 0)
        return; // left, or failed: the field keeps its text
    const char* chosen = dialog.filename();
    if (!chosen || !*chosen || !isOneLine(chosen, strlen(chosen)))
        return;
    pick(chosen);
}

namespace {

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
const char* const kWeekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The calendar's pop-up: the month's name, the days of the week from Monday
// and six rows of days, the chosen one highlighted. Arrows move by a day
// and a week, Page Up and Page Down by a month, Home and End to the month's
// ends; Enter or Space picks, as a click on a day does; Escape or a click
// outside closes it.
class CalendarWindow : public Fl_Menu_Window {
public:
    explicit CalendarWindow(CalendarDate day) : Fl_Menu_Window(0, 0, 1, 1), fDay(day)
    {
        end();
        // A pop-up as FLTK's menus are: no frame, past the window manager.
        set_override();
        clear_border();
        fCell = scaled(26);
        fLine = scaled(22);
        size(7 * fCell + 2 * scaled(4), 8 * fLine + 2 * scaled(4));
    }

    bool Picked() const { return fPicked; }
    CalendarDate Day() const { return fDay; }

    int handle(int event) override
    {
        switch (event) {
            case FL_KEYBOARD:
            case FL_SHORTCUT:
                return key(Fl::event_key());
            case FL_PUSH: {
                CalendarDate clicked;
                if (!Fl::event_inside(0, 0, w(), h()))
                    finish(false);
                else if (dayAt(Fl::event_x(), Fl::event_y(), &clicked)) {
                    fDay = clicked;
                    finish(true);
                }
                return 1;
            }
            default:
                return Fl_Menu_Window::handle(event);
        }
    }

protected:
    void draw() override
    {
        const int pad = scaled(4);
        fl_color(FL_BACKGROUND2_COLOR);
        fl_rectf(0, 0, w(), h());
        fl_color(FL_DARK3);
        fl_rect(0, 0, w(), h());
        fl_font(uiFont(), nativeFontSize(uiFontSize()));
        char title[32];
        snprintf(title, sizeof title, "%s %d", kMonths[fDay.month - 1], fDay.year);
        fl_color(textColour(true));
        drawRawText(title, pad, pad, w() - 2 * pad, fLine, FL_ALIGN_CENTER);
        fl_color(FL_DARK3);
        for (int i = 0; i < 7; i++)
            drawRawText(kWeekdays[i], pad + i * fCell, pad + fLine, fCell, fLine, FL_ALIGN_CENTER);
        CalendarDate cell = fDay.GridStart();
        for (int week = 0; week < 6; week++) {
            for (int weekday = 0; weekday < 7; weekday++, cell = cell.AddDays(1)) {
                if (cell.month != fDay.month)
                    continue;
                int x = pad + weekday * fCell;
                int y = pad + (2 + week) * fLine;
                if (cell == fDay) {
                    fl_color(FL_SELECTION_COLOR);
                    fl_rectf(x + 1, y + 1, fCell - 2, fLine - 2);
                    fl_color(fl_contrast(textColour(true), FL_SELECTION_COLOR));
                } else {
                    fl_color(textColour(true));
                }
                char number[4];
                snprintf(number, sizeof number, "%d", cell.day);
                drawRawText(number, x, y, fCell, fLine, FL_ALIGN_CENTER);
            }
        }
    }

private:
    // The grab goes before the window does, so that the first event after
    // the pop-up reaches the panel as the user aimed it.
    void finish(bool picked)
    {
        fPicked = picked;
        if (Fl::grab() == this)
            Fl::grab(nullptr);
        hide();
    }

    int key(int key)
    {
        switch (key) {
            case FL_Escape:
                finish(false);
                return 1;
            case FL_Left:
                fDay = fDay.AddDays(-1);
                break;
            case FL_Right:
                fDay = fDay.AddDays(1);
                break;
            case FL_Up:
                fDay = fDay.AddDays(-7);
                break;
            case FL_Down:
                fDay = fDay.AddDays(7);
                break;
            case FL_Page_Up:
                fDay = fDay.AddMonths(-1);
                break;
            case FL_Page_Down:
                fDay = fDay.AddMonths(1);
                break;
            case FL_Home:
                fDay.day = 1;
                break;
            case FL_End:
                fDay.day = CalendarDate::DaysInMonth(fDay.year, fDay.month);
                break;
            case FL_Enter:
            case FL_KP_Enter:
            case ' ':
                finish(true);
                return 1;
            default:
                return 0;
        }
        redraw();
        return 1;
    }

    bool dayAt(int x, int y, CalendarDate* day) const
    {
        const int pad = scaled(4);
        int column = (x - pad) / fCell;
        int row = (y - pad) / fLine - 2;
        if (x < pad || row < 0 || row >= 6 || column < 0 || column >= 7)
            return false;
        CalendarDate cell = fDay.GridStart().AddDays(row * 7 + column);
        if (cell.month != fDay.month)
            return false;
        *day = cell;
        return true;
    }

    CalendarDate fDay;
    bool fPicked = false;
    int fCell = 26;
    int fLine = 22;
};

} // namespace

void chooseDate(Fl_Widget* anchor, const std::string& text, const FieldPick& pick)
{
    CalendarDate day;
    if (!CalendarDate::Parse(text, &day))
        day = CalendarDate::Today();
    CalendarWindow popup(day);
    int x = anchor->x(), y = anchor->y() + anchor->h();
    if (Fl_Window* window = anchor->window()) {
        x += window->x_root();
        y += window->y_root();
    }
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, x, y);
    // Right-aligned with the field, below it or else above it.
    x = std::clamp(x + anchor->w() - popup.w(), sx, std::max(sx, sx + sw - popup.w()));
    if (y + popup.h() > sy + sh)
        y = std::max(sy, y - anchor->h() - popup.h());
    popup.position(x, y);
    Fl_Widget* focus = Fl::focus();
    popup.show();
    // A grab of a window not yet on the screen fails, and keys would then
    // reach the panel beneath: the keys are the pop-up's, first and alone.
    popup.wait_for_expose();
    Fl::grab(&popup);
    Fl::focus(&popup);
    while (popup.shown())
        Fl::wait();
    Fl::grab(nullptr);
    if (focus)
        focus->take_focus();
    if (popup.Picked())
        pick(popup.Day().Text());
}

} // namespace host

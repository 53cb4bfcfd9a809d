#include "host/tty/CalendarPopup.h"

#include "host/tty/Canvas.h"
#include "host/tty/Curses.h"

#include <algorithm>
#include <cstdio>

namespace host::tty {

namespace {

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

// Seven days of three columns, and the frame.
constexpr int kWidth = 7 * 3 + 3;
constexpr int kHeight = 6 + 4;

} // namespace

CalendarPopup::CalendarPopup(const std::string& text, Pick pick) : fPick(std::move(pick))
{
    if (!host::CalendarDate::Parse(text, &fDay))
        fDay = host::CalendarDate::Today();
}

bool CalendarPopup::TakeKey(const Key& key)
{
    switch (key.kind) {
        case Key::Escape:
            return false;
        case Key::Left:
            fDay = fDay.AddDays(-1);
            break;
        case Key::Right:
            fDay = fDay.AddDays(1);
            break;
        case Key::Up:
            fDay = fDay.AddDays(-7);
            break;
        case Key::Down:
            fDay = fDay.AddDays(7);
            break;
        case Key::PageUp:
            fDay = fDay.AddMonths(-1);
            break;
        case Key::PageDown:
            fDay = fDay.AddMonths(1);
            break;
        case Key::Home:
            fDay.day = 1;
            break;
        case Key::End:
            fDay.day = host::CalendarDate::DaysInMonth(fDay.year, fDay.month);
            break;
        case Key::Enter:
            fPick(fDay.Text());
            return false;
        default:
            if (key.IsSpace()) {
                fPick(fDay.Text());
                return false;
            }
            break;
    }
    return true;
}

void CalendarPopup::Draw(Canvas& screen, const Cells& anchor)
{
    int rows = screen.RowCount();
    int columns = screen.ColumnCount();
    if (rows < kHeight || columns < kWidth)
        return;
    // Below the field when it fits, else above it, else at the bottom;
    // its right edge under the field's.
    int top = anchor.rows.end();
    if (top + kHeight > rows)
        top = anchor.rows.first - kHeight >= 0 ? anchor.rows.first - kHeight : rows - kHeight;
    int left = std::clamp(anchor.columns.end() - kWidth, 0, columns - kWidth);

    for (int r = top + 1; r < top + kHeight - 1; r++)
        screen.Fill(r, left + 1, kWidth - 2, L' ', Look::List);
    screen.Frame(top, left, kHeight, kWidth, Look::List);

    char title[32];
    snprintf(title, sizeof title, "%s %d", kMonths[fDay.month - 1], fDay.year);
    screen.Text(top + 1, left + 1, kWidth - 2, title, Look::Title, Align::Centre, L' ');
    screen.Text(top + 2, left + 2, kWidth - 3, "Mo Tu We Th Fr Sa Su", Look::Label);
    // Days of the months before and after are left blank: the grid shows
    // one month, the one the highlight is in.
    host::CalendarDate cell = fDay.GridStart();
    for (int week = 0; week < 6; week++) {
        for (int weekday = 0; weekday < 7; weekday++, cell = cell.AddDays(1)) {
            if (cell.month != fDay.month)
                continue;
            char number[4];
            snprintf(number, sizeof number, "%2d", cell.day);
            // The chosen day is marked as well, for a terminal without
            // colours, in the blank before it.
            bool chosen = cell == fDay;
            int column = left + 2 + weekday * 3;
            if (chosen)
                screen.Text(top + 3 + week, column - 1, 1, ">", Look::ListChosen);
            screen.Text(top + 3 + week, column, 2, number, chosen ? Look::ListChosen : Look::List);
        }
    }
}

} // namespace host::tty

/*
 * Draws a window's widget tree on the screen and hands keys and clicks to it. layOut walks the
 * tree into fPlaced and finds the widgets' cells; Draw then settles the scroll and draws widgets,
 * markers, bottom line and any pop-up, later ones over earlier. TakeKey, click and moveFocus
 * search the same fPlaced, so layOut must run again after Forget empties it. fFollowFocus tells
 * the next drawing whether to scroll to the focus.
 */
#include "host/tty/Form.h"

#include "host/app/AppDefs.h"
#include "host/interface/Window.h"
#include "host/tty/Canvas.h"
#include "host/tty/Curses.h"
#include "host/tty/MenuWidget.h"
#include "host/tty/Terminal.h"
#include "host/tty/TtyLoop.h"

#include <algorithm>

namespace host::tty {

namespace {

constexpr int kWheelRows = 3;
// The key hint takes the last line from this many lines on: a smaller
// screen keeps every line for the panel.
constexpr int kHintFromRows = 8;

} // namespace

Form::Form(BWindow* owner) : fOwner(owner), fContent(this)
{
}

Form::~Form()
{
    // The members declared after fContent are destroyed before it, so its pointer to the form is
    // cleared while the form is still whole.
    fContent.Detach();
}

void Form::SetTitle(const std::string& title)
{
    fTitle = title;
    requestDrawing();
}

void Form::SetFocus(Widget* widget)
{
    if (widget == fFocus)
        return;
    // Focusing the menu itself keeps its list open; another widget, or null, closes it. After null
    // the next layOut looks for a new focus.
    if (fOpenMenu && fOpenMenu != widget)
        CloseList();
    fFocus = widget;
    fFollowFocus = true;
    requestDrawing();
}

void Form::OpenList(MenuWidget* menu)
{
    fOpenMenu = menu;
    fFollowFocus = true;
    requestDrawing();
}

void Form::CloseList()
{
    fOpenMenu = nullptr;
    requestDrawing();
}

void Form::OpenOverlay(Widget* opener, std::unique_ptr<Overlay> overlay)
{
    CloseList();
    fOverlay = std::move(overlay);
    fOverlayOpener = opener;
    requestDrawing();
}

void Form::Forget(Widget* widget)
{
    if (fOverlayOpener == widget) {
        fOverlay.reset();
        fOverlayOpener = nullptr;
    }
    if (fFocus == widget)
        fFocus = nullptr;
    if (fDefault == widget)
        fDefault = nullptr;
    if (fOpenMenu == widget)
        fOpenMenu = nullptr;
    // The cells found for it are no longer to be trusted: laid out anew
    // before they are used, once however many widgets leave.
    fPlaced.clear();
    fStale = true;
}

void Form::collect(Widget* widget)
{
    // A hidden widget takes its whole subtree out. A parent is placed before its children, so
    // children are drawn over it and a click, which searches from the end, finds them first.
    if (widget->Hidden())
        return;
    if (widget != &fContent)
        fPlaced.push_back(Placed{widget, Cells{}});
    for (Widget* child : widget->Children())
        collect(child);
}

void Form::layOut()
{
    fStale = false;
    fPlaced.clear();
    collect(&fContent);
    fRule = RowRule();
    // The rule gets all the tops and is sealed before the loop below asks it for rows. Widgets
    // that do not show get cells too, but add neither tops nor size.
    for (const Placed& placed : fPlaced) {
        if (placed.widget->Shows())
            fRule.AddTop(float(placed.widget->Placed().y));
    }
    fRule.Seal();
    fRows = 0;
    fColumns = 0;
    for (Placed& placed : fPlaced) {
        const Frame& frame = placed.widget->Placed();
        placed.cells.rows = fRule.RowsOf(float(frame.y), float(frame.y + frame.height));
        placed.cells.columns = columnsOf(float(frame.x), float(frame.x + frame.width));
        if (!placed.widget->Shows())
            continue;
        fRows = std::max(fRows, placed.cells.rows.end());
        fColumns = std::max(fColumns, placed.cells.columns.end());
    }
    // The focus starts on the first widget that takes it, and moves on
    // from one that no longer does.
    if (!fFocus || !fFocus->Focusable()) {
        Widget* was = fFocus;
        fFocus = nullptr;
        for (const Placed& placed : fPlaced) {
            if (placed.widget->Focusable()) {
                fFocus = placed.widget;
                break;
            }
        }
        if (fFocus != was)
            fFollowFocus = true;
    }
    // Cleared directly, as CloseList would ask for another drawing: Draw is already at it, and
    // TakeKey has asked.
    if (fOpenMenu && !fOpenMenu->Focusable())
        fOpenMenu = nullptr;
}

Cells Form::CellsOf(const Widget* widget) const
{
    // Empty cells stand for a widget that is not placed: null, hidden, or any at all between
    // Forget and the next layOut.
    for (const Placed& placed : fPlaced) {
        if (placed.widget == widget)
            return placed.cells;
    }
    return Cells{};
}

void Form::keepInView(const Widget* widget)
{
    if (!widget)
        return;
    Cells cells = CellsOf(widget);
    int rows = fScreenRows - fTop - fBottom;
    int columns = fScreenColumns - fLeft;
    // The end is tried first and the start last, so a widget larger than the view shows its start:
    // with 10 rows in view, one on rows 5 to 24 moves the scroll to 15, then back to 5.
    int bottom = cells.rows.end();
    if (bottom > fScrollRow + rows)
        fScrollRow = bottom - rows;
    if (cells.rows.first < fScrollRow)
        fScrollRow = cells.rows.first;
    if (cells.columns.end() > fScrollColumn + columns)
        fScrollColumn = cells.columns.end() - columns;
    if (cells.columns.first < fScrollColumn)
        fScrollColumn = cells.columns.first;
}

void Form::drawMarkers(const Canvas& canvas, Terminal& terminal)
{
    // In the screen's margins and last column, over whatever is there: the
    // panel goes on above or below (^ v), or to the left or right (< >).
    int first = fTop, last = fTop + canvas.RowCount() - 1;
    int middle = (first + last) / 2;
    int right = fScreenColumns - 1;
    if (last < first || right < 1)
        return;
    attrset(attr_t(terminal.AttributesOf(Look::Mark)));
    if (fScrollRow > 0)
        mvaddch(first, right, '^');
    if (fScrollRow + canvas.RowCount() < fRows)
        mvaddch(last, right, 'v');
    // Without a margin, column 0 belongs to the panel, and this mark is left out.
    if (fScrollColumn > 0 && fLeft > 0)
        mvaddch(middle, 0, '<');
    if (fScrollColumn + canvas.ColumnCount() < fColumns)
        mvaddch(middle, right, '>');
    attrset(A_NORMAL);
}

std::string Form::KeyHint() const
{
    std::string hint = "Tab move";
    const char* own = fFocus ? fFocus->KeyHint() : nullptr;
    if (fOpenMenu)
        return "Up/Down choose · Enter pick · Esc close";
    if (own)
        hint += std::string(" · ") + own;
    // Enter presses the default button unless the widget takes it itself.
    bool ownEnter = own && std::string(own).compare(0, 5, "Enter") == 0;
    if (fDefault && !ownEnter)
        hint += " · Enter Done";
    return hint + " · Esc Cancel";
}

void Form::drawHint(Terminal& terminal, const std::string& tip)
{
    int row = fScreenRows - 1;
    Canvas line(terminal, row, 0, 1, fScreenColumns, 0, 0);
    move(row, 0);
    clrtoeol();
    line.Text(0, fLeft, std::max(0, fScreenColumns - 2 * fLeft), tip.empty() ? KeyHint() : tip,
        Look::Label);
}

void Form::drawTitle(Terminal& terminal)
{
    attrset(attr_t(terminal.AttributesOf(Look::Title)));
    mvhline(0, 0, ' ', COLS);
    Canvas title(terminal, 0, 0, 1, COLS, 0, 0);
    title.Text(0, 1, std::max(0, COLS - 2), fTitle, Look::Title, Align::Centre);
}

std::string Form::bottomLine() const
{
    // An open list holds the tip back, so that the line shows the list's own keys.
    return fFocus != nullptr && !fOpenMenu ? fFocus->ToolTip() : std::string();
}

void Form::Draw(Terminal& terminal)
{
    fScreenRows = terminal.Rows();
    fScreenColumns = terminal.Columns();
    erase();
    layOut();
    fTop = fScreenRows > 2 ? 1 : 0;
    fLeft = fScreenColumns > 20 ? 1 : 0;
    // A tip takes the bottom line also where a hint would not fit.
    const std::string tip = fScreenRows > 3 ? bottomLine() : std::string();
    fBottom = fScreenRows >= kHintFromRows || !tip.empty() ? 1 : 0;
    if (fTop > 0)
        drawTitle(terminal);
    int rows = std::max(0, fScreenRows - fTop - fBottom);
    int columns = std::max(0, fScreenColumns - fLeft);
    if (fFollowFocus)
        keepInView(fFocus);
    // Used once, so a later drawing leaves a scroll by the wheel where it is.
    fFollowFocus = false;
    // With 30 rows in the form and 20 in view the scroll ends at 10. A form that fits gives a
    // limit of zero or less, which the outer max turns into 0.
    fScrollRow = std::max(0, std::min(fScrollRow, fRows - rows));
    fScrollColumn = std::max(0, std::min(fScrollColumn, fColumns - columns));

    Canvas canvas(terminal, fTop, fLeft, rows, columns, fScrollRow, fScrollColumn);
    for (const Placed& placed : fPlaced) {
        // Only what shows is drawn: a large panel costs a screenful.
        const Cells& cells = placed.cells;
        if (cells.rows.end() <= fScrollRow || cells.rows.first >= fScrollRow + rows
            || cells.columns.end() <= fScrollColumn
            || cells.columns.first >= fScrollColumn + columns)
            continue;
        placed.widget->Draw(canvas, cells, placed.widget == fFocus);
    }
    drawMarkers(canvas, terminal);
    if (fBottom > 0)
        drawHint(terminal, tip);
    int caretRow = 0, caretColumn = 0;
    if (fOverlay) {
        // The pop-up draws on the bare screen, not the scrolled canvas, so the anchor is moved
        // there: with fTop 1 and a scroll of 5, form row 12 becomes screen row 8.
        Cells anchor = CellsOf(fOverlayOpener);
        anchor.rows.first += fTop - fScrollRow;
        anchor.columns.first += fLeft - fScrollColumn;
        Canvas screen(terminal, 0, 0, fScreenRows, fScreenColumns, 0, 0);
        fOverlay->Draw(screen, anchor);
        curs_set(0);
    } else if (fOpenMenu) {
        fOpenMenu->DrawList(canvas, CellsOf(fOpenMenu));
        curs_set(0);
    } else if (fFocus && fFocus->CaretCell(CellsOf(fFocus), &caretRow, &caretColumn)) {
        canvas.Cursor(caretRow, caretColumn);
    } else {
        curs_set(0);
    }
}

void Form::moveFocus(int step)
{
    std::vector<Widget*> stops;
    for (const Placed& placed : fPlaced) {
        if (placed.widget->Focusable())
            stops.push_back(placed.widget);
    }
    if (stops.empty())
        return;
    // A widget with stops of its own moves among them first; only when it declines does the focus
    // leave it.
    if (fFocus && fFocus->Focusable() && fFocus->StepWithin(step)) {
        requestDrawing();
        return;
    }
    auto at = std::find(stops.begin(), stops.end(), fFocus);
    int index;
    // Without a focus, going forward starts at the first stop and going back at the last. Adding
    // the size keeps the sum from going negative: of 5 stops, one step back from stop 0 gives (0 -
    // 1 + 5) % 5 = 4.
    if (at == stops.end())
        index = step > 0 ? 0 : int(stops.size()) - 1;
    else
        index = (int(at - stops.begin()) + step + int(stops.size())) % int(stops.size());
    SetFocus(stops[size_t(index)]);
    // Called after the focus has moved, and also when the only stop is entered again and SetFocus
    // does nothing.
    stops[size_t(index)]->EnteredBy(step);
}

void Form::scrollBy(int rows)
{
    // Only the top end is held here; Draw holds the other once it knows the form's size. Following
    // the focus would undo the scroll.
    fScrollRow = std::max(0, fScrollRow + rows);
    fFollowFocus = false;
    requestDrawing();
}

void Form::click(const Key& key)
{
    int row = key.row - fTop + fScrollRow;
    int column = key.column - fLeft + fScrollColumn;
    if (key.row < fTop || key.column < fLeft)
        return;
    if (fOpenMenu) {
        MenuWidget* menu = fOpenMenu;
        if (menu->ListClick(row, column))
            return;
        // A click beside an open list closes it and does nothing else.
        CloseList();
        return;
    }
    // The innermost widget, the last one drawn, is the one clicked.
    for (auto it = fPlaced.rbegin(); it != fPlaced.rend(); ++it) {
        if (!it->cells.Contains(row, column))
            continue;
        Widget* widget = it->widget;
        if (widget->Focusable())
            SetFocus(widget);
        const Frame& frame = widget->Placed();
        // Back to the widget's own units. The row's top can lie outside the frame, so y is held
        // within its height.
        float x = columnMiddle(column) - float(frame.x);
        float y = std::clamp(fRule.TopOf(row) - float(frame.y), 0.0f, float(frame.height));
        // A disabled widget still ends the search, so the click does not fall through to its
        // parent.
        if (widget->Enabled())
            widget->Click(
                it->cells, row - it->cells.rows.first, column - it->cells.columns.first, x, y);
        return;
    }
}

void Form::TakeKey(const Key& key)
{
    requestDrawing();
    // Clicks and focus moves search fPlaced, which Forget leaves empty.
    if (fStale)
        layOut();
    if (fOverlay) {
        // Nothing reaches the form beneath; a click there does nothing.
        if (key.kind != Key::Click && !fOverlay->TakeKey(key)) {
            // The overlay is done, by a pick or by Escape, and is destroyed only after its own
            // TakeKey has returned.
            fOverlay.reset();
            fOverlayOpener = nullptr;
        }
        return;
    }
    if (key.kind == Key::Click) {
        click(key);
        fFollowFocus = true;
        return;
    }
    if (key.kind == Key::WheelUp || key.kind == Key::WheelDown) {
        scrollBy(key.kind == Key::WheelUp ? -kWheelRows : kWheelRows);
        return;
    }
    // Set after the wheel's return above, as scrolling must not pull the view back to the focus.
    fFollowFocus = true;
    if (fOpenMenu && fOpenMenu->ListKey(key))
        return;
    switch (key.kind) {
        case Key::Tab:
            moveFocus(1);
            return;
        case Key::BackTab:
            moveFocus(-1);
            return;
        case Key::Escape:
            // As the close box: the window decides.
            if (fOwner)
                fOwner->PostMessage(B_QUIT_REQUESTED);
            return;
        default:
            break;
    }
    if (fFocus && fFocus->TakeKey(key))
        return;
    switch (key.kind) {
        case Key::Enter:
            // The button gets the same Enter key; with a disabled or hidden one the key has no
            // effect.
            if (fDefault && fDefault->Enabled() && !fDefault->Hidden())
                fDefault->TakeKey(key);
            return;
        case Key::Down:
            moveFocus(1);
            return;
        case Key::Up:
            moveFocus(-1);
            return;
        default:
            return;
    }
}

} // namespace host::tty

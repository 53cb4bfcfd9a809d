/*
 * Keeps a menu bar's entries as a tree of values, draws the bar and its open list, and turns keys
 * and clicks into a choice. The form records which menu's list is open; this widget only knows
 * which list belongs to the current item, so openEntries can return a list that is not on the
 * screen. Opening picks the highlight and asks the form to show the list; DrawList then places it
 * and stores its position, which ListClick and paging in ListKey rely on. Both ways of choosing
 * end in choose, which closes the list and hands the action to the view.
 */
#include "host/tty/MenuWidget.h"

#include "host/interface/Menu.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/Window.h"
#include "host/tty/Canvas.h"
#include "host/tty/Curses.h"
#include "host/tty/Form.h"
#include "host/tty/TextCells.h"

#include <algorithm>

namespace host::tty {

namespace {

// A list entry: a mark for the marked one, the label, a blank each side.
std::string listText(const host::MenuEntry& entry)
{
    // Both prefixes are two columns wide, so the labels line up whether marked or not.
    return std::string(entry.marked ? "* " : "  ") + entry.label + " ";
}

} // namespace

void MenuWidget::SetEntries(std::vector<host::MenuEntry> entries)
{
    fEntries = std::move(entries);
    entriesChanged();
}

void MenuWidget::InsertEntry(const std::vector<int32>& path, int32 index, host::MenuEntry entry)
{
    if (host::insertMenuEntry(&fEntries, path, index, std::move(entry)))
        entriesChanged();
}

void MenuWidget::entriesChanged()
{
    // Positions are plain indexes, so they are brought back into range before openEntries or a
    // drawing uses them. If the current item no longer has a list, one that is open must be
    // closed, as it has nothing left to draw.
    if (fCurrent >= fEntries.size())
        fCurrent = 0;
    if (const auto* list = openEntries()) {
        if (fHot >= list->size())
            fHot = 0;
    } else if (Form* form = FormOf(); form && form->OpenMenu() == this) {
        form->CloseList();
    }
    Changed();
}

std::string MenuWidget::itemText(const host::MenuEntry& entry) const
{
    // Either form puts one cell before the label, which CaretCell counts on when it adds 1.
    return entry.hasSubmenu ? "[" + entry.label + " v]" : " " + entry.label + " ";
}

std::vector<int> MenuWidget::itemStarts() const
{
    std::vector<int> starts;
    int at = 0;
    for (const host::MenuEntry& entry : fEntries) {
        starts.push_back(at);
        at += textColumns(itemText(entry));
    }
    // One more start than there are items, the end of the last, so that Click can read starts[i +
    // 1] for each item. "[File v]" and " Go " give 0, 8 and 12.
    starts.push_back(at);
    return starts;
}

void MenuWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    std::vector<int> starts = itemStarts();
    int right = cells.columns.end();
    for (size_t i = 0; i < fEntries.size(); i++) {
        int column = cells.columns.first + starts[i];
        // Disabled wins over the focus, so a disabled item looks the same when the focus is on it.
        Look look = !Enabled() || !fEntries[i].enabled ? Look::Disabled
            : focused && i == fCurrent                 ? Look::ButtonFocus
                                                       : Look::Button;
        canvas.Text(
            cells.rows.first, column, std::max(0, right - column), itemText(fEntries[i]), look);
    }
}

bool MenuWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    // On the focused item's label, past its bracket.
    std::vector<int> starts = itemStarts();
    // The column is then held within the bar's cells, for an item that starts past the right edge.
    int at = fCurrent < fEntries.size() ? starts[fCurrent] + 1 : 0;
    *row = cells.rows.first;
    *column = cells.columns.first + std::min(at, std::max(0, cells.columns.count - 1));
    return true;
}

const std::vector<host::MenuEntry>* MenuWidget::openEntries() const
{
    if (fCurrent >= fEntries.size())
        return nullptr;
    const host::MenuEntry& entry = fEntries[fCurrent];
    if (!entry.hasSubmenu || entry.submenu.empty())
        return nullptr;
    return &entry.submenu;
}

void MenuWidget::open(size_t item)
{
    fCurrent = item;
    if (fCurrent >= fEntries.size())
        return;
    const host::MenuEntry& entry = fEntries[fCurrent];
    // An item without a pop-up acts at once, as a chosen list entry does.
    if (!entry.hasSubmenu) {
        choose(entry);
        return;
    }
    const auto* list = openEntries();
    if (!list)
        return; // an empty pop-up has nothing to choose
    // The highlight starts on the marked entry, the last one if several are marked, or on the
    // first if none is. DrawList scrolls to it.
    fHot = 0;
    for (size_t i = 0; i < list->size(); i++) {
        if ((*list)[i].marked)
            fHot = i;
    }
    fListFirst = 0;
    if (Form* form = FormOf())
        form->OpenList(this);
}

void MenuWidget::choose(const host::MenuEntry& entry)
{
    // The list closes before the entry is looked at, so choosing a disabled entry, or one with a
    // submenu of its own, closes it and does nothing more.
    if (Form* form = FormOf(); form && form->OpenMenu() == this)
        form->CloseList();
    if (!entry.enabled || entry.hasSubmenu)
        return;
    BView* view = View();
    auto* item = static_cast<BMenuItem*>(entry.item);
    if (!view || !item)
        return;
    // Only the two pointers are captured, not the entry, which a later SetEntries may replace
    // before this runs.
    host::runInView(view, [view, item] {
        // The item may have left the bar meanwhile.
        if (!menuHolds(static_cast<BMenuBar*>(view), item))
            return;
        // The mark is set before the item is invoked, so whatever handles the invocation already
        // finds the new choice marked.
        if (item->Menu() && item->Menu()->IsRadioMode())
            item->SetMarked(true);
        item->Invoke();
    });
}

bool MenuWidget::TakeKey(const Key& key)
{
    if (fEntries.empty())
        return false;
    switch (key.kind) {
        case Key::Enter:
        case Key::Down:
            open(fCurrent);
            return true;
        case Key::Left:
            // False at either end of the bar leaves the key to the caller.
            if (fCurrent == 0)
                return false;
            fCurrent--;
            Changed();
            return true;
        case Key::Right:
            if (fCurrent + 1 >= fEntries.size())
                return false;
            fCurrent++;
            Changed();
            return true;
        default:
            if (key.IsSpace()) {
                open(fCurrent);
                return true;
            }
            return false;
    }
}

void MenuWidget::Click(const Cells&, int, int column, float, float)
{
    std::vector<int> starts = itemStarts();
    // The column counts from the bar's first cell, as the starts do. A click past the last item
    // opens nothing.
    for (size_t i = 0; i < fEntries.size(); i++) {
        if (column >= starts[i] && column < starts[i + 1]) {
            open(i);
            return;
        }
    }
}

void MenuWidget::DrawList(Canvas& canvas, const Cells& bar)
{
    const auto* list = openEntries();
    if (!list)
        return;
    int width = 0;
    for (const host::MenuEntry& entry : *list)
        width = std::max(width, textColumns(listText(entry)));
    // Two columns for the frame's sides; the rows below get two more for its top and bottom.
    width += 2;
    int count = int(list->size());
    int visibleTop = canvas.FirstRow();
    int visibleRows = canvas.RowCount();
    // Below the bar when it fits, else above it, else as much as fits.
    int rows = std::min(count + 2, visibleRows);
    // On a screen of 24 rows with the bar in row 20, six entries need 8 rows: 21 + 8 goes past 24,
    // so the list starts at 12. If neither side has room, it ends at the last row and may cover
    // the bar.
    int top = bar.rows.end();
    if (top + rows > visibleTop + visibleRows) {
        top = bar.rows.first - rows;
        if (top < visibleTop)
            top = visibleTop + visibleRows - rows;
    }
    int left = bar.columns.first + itemStarts()[fCurrent];
    int visibleRight = canvas.FirstColumn() + canvas.ColumnCount();
    // Moves left until the right side fits, but not past the first column.
    if (left + width > visibleRight)
        left = std::max(canvas.FirstColumn(), visibleRight - width);
    size_t shown = size_t(std::max(0, rows - 2));
    // Scrolls only as far as the highlight needs: with 10 rows shown from entry 0, a highlight on
    // 12 makes 3 the first.
    if (fHot < fListFirst)
        fListFirst = fHot;
    if (shown > 0 && fHot >= fListFirst + shown)
        fListFirst = fHot - shown + 1;
    // Kept for ListClick, which must test against the list as last drawn; fListShown is also the
    // page size in ListKey.
    fListTop = top;
    fListLeft = left;
    fListWidth = width;
    fListShown = shown;

    canvas.Frame(top, left, rows, width, Look::List);
    // The edges say where more entries lie.
    for (int c = left + 1; c < left + width - 1; c++) {
        canvas.Line(top, c, fListFirst > 0 ? ACS_UARROW : ACS_HLINE, Look::List);
        canvas.Line(top + rows - 1, c, fListFirst + shown < list->size() ? ACS_DARROW : ACS_HLINE,
            Look::List);
    }
    for (size_t i = 0; i < shown; i++) {
        size_t index = fListFirst + i;
        int row = top + 1 + int(i);
        const host::MenuEntry& entry = (*list)[index];
        // The highlight wins over disabled here, since moveInList is told nothing of disabled
        // entries and may stop on one.
        Look look = index == fHot ? Look::ListChosen : !entry.enabled ? Look::Disabled : Look::List;
        canvas.Text(row, left + 1, width - 2, listText(entry), look, Align::Left, L' ');
    }
}

bool MenuWidget::ListKey(const Key& key)
{
    const auto* list = openEntries();
    Form* form = FormOf();
    if (!list || !form)
        return false;
    if (moveInList(key, list->size(), fListShown, &fHot)) {
        Changed();
        return true;
    }
    switch (key.kind) {
        case Key::Enter:
            choose((*list)[fHot]);
            return true;
        case Key::Escape:
            form->CloseList();
            return true;
        case Key::Tab:
        case Key::BackTab:
            // The list closes but the key is left to the caller, unlike Escape, which is used up
            // here.
            form->CloseList();
            return false;
        default:
            if (key.IsSpace()) {
                choose((*list)[fHot]);
                return true;
            }
            // Nothing else reaches the form while the list is open.
            return key.kind != Key::Click;
    }
}

bool MenuWidget::ListClick(int row, int column)
{
    const auto* list = openEntries();
    if (!list)
        return false;
    // The frame belongs to the list: with the top at 5 and three entries shown, rows 5 to 9 are
    // inside.
    if (row < fListTop || row >= fListTop + int(fListShown) + 2 || column < fListLeft
        || column >= fListLeft + fListWidth)
        return false;
    int index = row - fListTop - 1;
    // Row 5 of that example gives -1 and row 9 gives 3, both on the frame: the click is taken, but
    // nothing is chosen and the list stays open.
    if (index >= 0 && index < int(fListShown))
        choose((*list)[fListFirst + size_t(index)]);
    return true;
}

} // namespace host::tty

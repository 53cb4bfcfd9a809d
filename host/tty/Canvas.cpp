/*
 * Draws text, fills and line characters through curses, addressed in window cells and clipped to
 * the stretch the canvas shows. Text cuts its string into pieces of one or two columns, aligns
 * them and hands each to put; Fill ends in put as well, while Line writes its character itself.
 * Both put and Line set the curses attributes before writing, because attrset changes a state that
 * all later output shares.
 */
#include "host/tty/Canvas.h"

#include "host/tty/Curses.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <vector>

namespace host::tty {

namespace {

// A wide string cut into what one cell position shows: a glyph and the
// marks that follow it.
struct Piece {
    std::wstring glyph;
    int width;
};

std::vector<Piece> piecesOf(const std::wstring& text)
{
    std::vector<Piece> pieces;
    for (wchar_t ch : text) {
        if (ch == 0)
            continue;
        int width = columnsOf(ch);
        // A character without a usable width becomes a one-column question mark, so the widths
        // added up in Text stay true.
        if (width < 0) {
            ch = L'?';
            width = 1;
        }
        // A mark of no width joins the glyph before it; at the start of the text there is none,
        // and it is dropped.
        if (width == 0) {
            if (!pieces.empty())
                pieces.back().glyph.push_back(ch);
            continue;
        }
        pieces.push_back(Piece{std::wstring(1, ch), std::min(width, 2)});
    }
    return pieces;
}

std::wstring wideOf(const std::string& text)
{
    std::wstring wide;
    for (const Glyph& glyph : glyphsOf(text)) {
        if (glyph.shown)
            wide.push_back(glyph.shown);
    }
    return wide;
}

} // namespace

Canvas::Canvas(const Terminal& terminal, int top, int left, int rows, int columns, int scrollRow,
    int scrollColumn)
    : fTerminal(terminal),
      fTop(top),
      fLeft(left),
      fRows(std::max(0, rows)),
      fColumns(std::max(0, columns)),
      fScrollRow(scrollRow),
      fScrollColumn(scrollColumn)
{
}

// With a scroll row of 5 and 10 rows, window rows 5 to 14 show. A canvas of no rows or no columns
// shows nothing.
bool Canvas::Shows(int row, int column) const
{
    int r = row - fScrollRow;
    int c = column - fScrollColumn;
    return r >= 0 && r < fRows && c >= 0 && c < fColumns;
}

void Canvas::put(int row, int column, const std::wstring& glyph, int width, Look look)
{
    attrset(attr_t(fTerminal.AttributesOf(look)));
    bool whole = true;
    for (int c = column; c < column + width; c++)
        whole = whole && Shows(row, c);
    if (whole) {
        std::wstring shown = shownOnTerminal(glyph, width);
        mvaddnwstr(ScreenRow(row), ScreenColumn(column), shown.c_str(), int(shown.size()));
        return;
    }
    // A wide glyph half in view: its visible half is a blank.
    for (int c = column; c < column + width; c++) {
        if (Shows(row, c))
            mvaddch(ScreenRow(row), ScreenColumn(c), ' ');
    }
}

void Canvas::Text(
    int row, int column, int width, const std::string& text, Look look, Align align, wchar_t pad)
{
    Text(row, column, width, wideOf(text), look, align, pad);
}

void Canvas::Text(
    int row, int column, int width, const std::wstring& text, Look look, Align align, wchar_t pad)
{
    if (width <= 0)
        return;
    std::vector<Piece> pieces = piecesOf(text);
    int total = 0;
    for (const Piece& piece : pieces)
        total += piece.width;
    int start = column;
    if (total < width && align == Align::Right)
        start = column + width - total;
    else if (total < width && align == Align::Centre)
        start = column + (width - total) / 2;
    // Without a pad, the cells on either side of the text keep what was drawn there before. With
    // one, "abc" centred in 10 columns gets 3 pads before it and 4 after.
    if (pad) {
        Fill(row, column, start - column, pad, look);
    }
    int at = start;
    for (const Piece& piece : pieces) {
        // At width 4, three narrow glyphs and a wide one leave one column over: it gets the blank,
        // and moving at to the end leaves the closing Fill nothing to do.
        if (at + piece.width > column + width) {
            // A wide glyph that does not fit leaves a blank.
            if (at < column + width)
                put(row, at, L" ", 1, look);
            at = column + width;
            break;
        }
        put(row, at, piece.glyph, piece.width, look);
        at += piece.width;
    }
    if (pad)
        Fill(row, at, column + width - at, pad, look);
}

// Each cell is put with a width of 1, so ch must be a one-column character. A count of 0 or less
// draws nothing.
void Canvas::Fill(int row, int column, int count, wchar_t ch, Look look)
{
    std::wstring one(1, ch);
    for (int c = column; c < column + count; c++) {
        if (Shows(row, c))
            put(row, c, one, 1, look);
    }
}

void Canvas::Line(int row, int column, unsigned long acs, Look look)
{
    // The character goes straight to mvaddch, not through put, so the clipping has to be done
    // here.
    if (!Shows(row, column))
        return;
    attrset(attr_t(fTerminal.AttributesOf(look)));
    mvaddch(ScreenRow(row), ScreenColumn(column), chtype(acs));
}

void Canvas::Frame(int top, int left, int rows, int columns, Look look)
{
    const int bottom = top + rows - 1, right = left + columns - 1;
    for (int r = top + 1; r < bottom; r++) {
        Line(r, left, ACS_VLINE, look);
        Line(r, right, ACS_VLINE, look);
    }
    for (int c = left + 1; c < right; c++) {
        Line(top, c, ACS_HLINE, look);
        Line(bottom, c, ACS_HLINE, look);
    }
    Line(top, left, ACS_ULCORNER, look);
    Line(top, right, ACS_URCORNER, look);
    Line(bottom, left, ACS_LLCORNER, look);
    Line(bottom, right, ACS_LRCORNER, look);
}

// Writing to the screen moves the curses position too, so call this after the drawing.
void Canvas::Cursor(int row, int column)
{
    if (Shows(row, column)) {
        move(ScreenRow(row), ScreenColumn(column));
        curs_set(1);
    } else {
        curs_set(0);
    }
}

} // namespace host::tty

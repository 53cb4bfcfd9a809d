// Drawing a window's cells on the terminal's screen. Coordinates are the
// window's cells (see CellRule); the canvas shows a stretch of them that
// starts at its scroll position, in a part of the screen, and clips
// everything to that part: nothing is drawn outside it, and a wide
// character cut by its edge shows as a blank.
#pragma once

#include "host/tty/Terminal.h"

#include <string>

namespace host::tty {

enum class Align { Left, Right, Centre };

class Canvas {
public:
    // The screen part: rows top to top + rows - 1, columns left to left +
    // columns - 1; the window cell (scrollRow, scrollColumn) shows at its
    // top left.
    Canvas(const Terminal& terminal, int top, int left, int rows, int columns, int scrollRow,
        int scrollColumn);

    // Text in width columns from (row, column): aligned, cut at the width,
    // and padded with pad when pad is not 0.
    void Text(int row, int column, int width, const std::string& text, Look look,
        Align align = Align::Left, wchar_t pad = 0);
    void Text(int row, int column, int width, const std::wstring& text, Look look,
        Align align = Align::Left, wchar_t pad = 0);
    void Fill(int row, int column, int count, wchar_t ch, Look look);
    // One of the terminal's line-drawing characters (an ncurses ACS value).
    void Line(int row, int column, unsigned long acs, Look look);
    // A box's frame of lines and corners, rows high and columns wide.
    void Frame(int top, int left, int rows, int columns, Look look);

    // The terminal's cursor goes to the cell when it shows; else it hides.
    void Cursor(int row, int column);

    bool Colours() const { return fTerminal.HasColours(); }

    // The window cells that show.
    int FirstRow() const { return fScrollRow; }
    int RowCount() const { return fRows; }
    int FirstColumn() const { return fScrollColumn; }
    int ColumnCount() const { return fColumns; }

    // Whether a window cell shows, and where on the screen.
    bool Shows(int row, int column) const;
    int ScreenRow(int row) const { return fTop + row - fScrollRow; }
    int ScreenColumn(int column) const { return fLeft + column - fScrollColumn; }

private:
    void put(int row, int column, const std::wstring& glyph, int width, Look look);

    const Terminal& fTerminal;
    int fTop, fLeft, fRows, fColumns;
    int fScrollRow, fScrollColumn;
};

} // namespace host::tty

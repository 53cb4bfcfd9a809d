// How a window's pixel frames become character cells in the terminal.
//
// Columns: a pixel x lies in column x / 8 rounded to the nearest whole
// number (halves up), and a view takes the columns from its left edge's up
// to, not including, its right edge's. Text is measured as 8 pixels a
// column, so a view grown to hold its text holds it in cells too.
//
// Rows: every distinct top edge of a view that shows something is one row,
// counted from the top. A view takes the rows from its top edge's row down
// to, not including, the row of the first top edge at or below its bottom
// edge, and always at least its own row. Views in a column therefore take
// consecutive rows, views of a row share one, and two views that lie apart
// vertically lie apart in rows as well, whatever pixels are between them.
#pragma once

#include <vector>

namespace host::tty {

constexpr float kCellWidth = 8;

struct CellSpan {
    int first = 0;
    int count = 0;
    int end() const { return first + count; }
};

int columnOf(float x);
CellSpan columnsOf(float left, float right);

// The pixel x at the middle of a column.
float columnMiddle(int column);

class RowRule {
public:
    // Collects the top edges; then Seal before asking for rows.
    void AddTop(float top);
    void Seal();

    int RowOf(float top) const;
    CellSpan RowsOf(float top, float bottom) const;
    int Count() const { return int(fTops.size()); }
    // The pixel top edge that a row stands for.
    float TopOf(int row) const;

private:
    int rowsAbove(long pixel) const;
    std::vector<long> fTops;
};

} // namespace host::tty

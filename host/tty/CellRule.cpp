#include "host/tty/CellRule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::tty {

namespace {

// Frames are floats; whole pixels decide, so that two tops that differ by
// rounding alone make one row. Values past what a long holds (or NaN) are
// kept at the ends.
long wholePixel(float value)
{
    if (std::isnan(value))
        return 0;
    double rounded = std::floor(double(value) + 0.5);
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return long(rounded);
}

} // namespace

int columnOf(float x)
{
    if (std::isnan(x))
        return 0;
    double column = std::floor(double(x) / kCellWidth + 0.5);
    return int(std::clamp(column, -1e6, 1e6));
}

CellSpan columnsOf(float left, float right)
{
    CellSpan span;
    span.first = columnOf(left);
    span.count = std::max(0, columnOf(right) - span.first);
    return span;
}

float columnMiddle(int column)
{
    return float(column) * kCellWidth;
}

void RowRule::AddTop(float top)
{
    fTops.push_back(wholePixel(top));
}

void RowRule::Seal()
{
    std::sort(fTops.begin(), fTops.end());
    fTops.erase(std::unique(fTops.begin(), fTops.end()), fTops.end());
}

int RowRule::rowsAbove(long pixel) const
{
    return int(std::lower_bound(fTops.begin(), fTops.end(), pixel) - fTops.begin());
}

int RowRule::RowOf(float top) const
{
    return rowsAbove(wholePixel(top));
}

CellSpan RowRule::RowsOf(float top, float bottom) const
{
    CellSpan span;
    span.first = RowOf(top);
    span.count = std::max(1, rowsAbove(wholePixel(bottom)) - span.first);
    return span;
}

float RowRule::TopOf(int row) const
{
    if (fTops.empty())
        return 0;
    return float(fTops[size_t(std::clamp(row, 0, int(fTops.size()) - 1))]);
}

} // namespace host::tty

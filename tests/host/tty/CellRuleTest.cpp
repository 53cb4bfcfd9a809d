// The rule that turns pixel frames into terminal cells: the default column
// of 20-pixel controls takes consecutive rows, a row of controls one row,
// and frames that lie apart lie apart in cells.
#include "host/tty/CellRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::tty::CellSpan;
using host::tty::columnOf;
using host::tty::columnsOf;
using host::tty::RowRule;

struct Frame {
    float left, top, right, bottom;
};

RowRule rowsFor(const std::vector<Frame>& frames)
{
    RowRule rule;
    for (const Frame& f : frames)
        rule.AddTop(f.top);
    rule.Seal();
    return rule;
}

TEST(CellRuleTest, ColumnsAreEightPixelsRounded)
{
    struct Case {
        float x;
        int column;
    };
    const Case cases[] = {
        {0, 0},
        {2, 0},
        {3.9f, 0},
        {4, 1},
        {8, 1},
        {11.9f, 1},
        {12, 2},
        {102, 13},
        {104, 13},
        {-2, 0},
        {-4, 0},
        {-4.1f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnOf(c.x), c.column) << c.x;
}

TEST(CellRuleTest, ADefaultColumnTakesConsecutiveRows)
{
    // Ten controls of 100 x 20 below each other with a padding of 2.
    std::vector<Frame> frames;
    for (int i = 0; i < 10; i++)
        frames.push_back({2, 2.0f + 22 * i, 102, 22.0f + 22 * i});
    RowRule rule = rowsFor(frames);
    for (int i = 0; i < 10; i++) {
        CellSpan rows = rule.RowsOf(frames[size_t(i)].top, frames[size_t(i)].bottom);
        EXPECT_EQ(rows.first, i);
        EXPECT_EQ(rows.count, 1);
    }
}

TEST(CellRuleTest, ARowOfControlsStaysOneRow)
{
    std::vector<Frame> frames = {{2, 2, 102, 22}, {104, 2, 204, 22}, {206, 2, 306, 22}};
    RowRule rule = rowsFor(frames);
    int end = 0;
    for (const Frame& f : frames) {
        CellSpan rows = rule.RowsOf(f.top, f.bottom);
        EXPECT_EQ(rows.first, 0);
        EXPECT_EQ(rows.count, 1);
        CellSpan columns = columnsOf(f.left, f.right);
        EXPECT_GE(columns.first, end) << "columns overlap";
        end = columns.end();
    }
}

// Frames that do not overlap never share a cell, however their pixels are
// offset; a frame taller than its neighbours spans their rows.
TEST(CellRuleTest, FramesApartStayApart)
{
    std::vector<Frame> frames = {
        {2, 11, 102, 31},     // offset so that it and the next would share
        {2, 31, 102, 51},     // a 22-pixel grid row
        {104, 2, 204, 60},    // tall, right of both
        {2, 60, 60, 80},      // touching the tall one's bottom
        {62, 60.4f, 120, 80}, // the same top but for rounding
    };
    RowRule rule = rowsFor(frames);
    EXPECT_EQ(rule.Count(), 5 - 1);
    for (size_t i = 0; i < frames.size(); i++) {
        for (size_t j = i + 1; j < frames.size(); j++) {
            const Frame& a = frames[i];
            const Frame& b = frames[j];
            bool apart
                = a.bottom <= b.top || b.bottom <= a.top || a.right <= b.left || b.right <= a.left;
            CellSpan ar = rule.RowsOf(a.top, a.bottom), br = rule.RowsOf(b.top, b.bottom);
            CellSpan ac = columnsOf(a.left, a.right), bc = columnsOf(b.left, b.right);
            bool cellsApart = ar.end() <= br.first || br.end() <= ar.first || ac.end() <= bc.first
                || bc.end() <= ac.first;
            EXPECT_TRUE(!apart || cellsApart) << "frames " << i << " and " << j;
        }
    }
    CellSpan tall = rule.RowsOf(2, 60);
    EXPECT_EQ(tall.first, 0);
    EXPECT_EQ(tall.count, 3);
}

TEST(CellRuleTest, TextMeasuredInCellsFitsItsColumns)
{
    // A view grown to hold n columns of text and a few pixels of margin
    // takes at least n columns wherever it starts.
    for (int n = 1; n < 20; n++) {
        for (float left = -7; left < 9; left += 0.5f) {
            CellSpan span = columnsOf(left, left + 8.0f * float(n) + 4);
            EXPECT_GE(span.count, n) << n << " at " << left;
        }
    }
}

} // namespace

// The text field's editing: UTF-8 with wide characters, the caret between
// clusters, and the columns a narrow field shows.
#include "host/tty/LineEditor.h"
#include "host/tty/TextCells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::tty::LineEditor;

class LineEditorTest : public testing::Test {
protected:
    static void SetUpTestSuite() { host::tty::useUtf8Locale(); }
};

TEST_F(LineEditorTest, WidthsFollowTheCharacters)
{
    struct Case { const char* text; int columns; };
    const Case cases[] = {
        {"", 0},
        {"Bob", 3},
        {"caf\xc3\xa9", 4},                 // é, two bytes
        {"cafe\xcc\x81", 4},                // e and a combining acute
        {"\xe6\x97\xa5\xe6\x9c\xac", 4},    // 日本, two wide
        {"a\xff" "b", 3},                   // an invalid byte shows as one mark
        {"tab\there", 8},                   // a control character too
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::tty::textColumns(c.text), c.columns) << c.text;
}

TEST_F(LineEditorTest, EditingKeepsBytesAndMovesByCharacters)
{
    LineEditor line;
    line.SetText("a\xff");
    EXPECT_EQ(line.Caret(), 2u);
    line.Insert("\xe6\x97\xa5");        // 日
    line.Insert("x");
    EXPECT_EQ(line.Text(), "a\xff\xe6\x97\xa5x");
    EXPECT_EQ(line.CaretColumn(), 5);
    line.Left();
    line.Left();
    EXPECT_EQ(line.CaretColumn(), 2);
    EXPECT_TRUE(line.Delete());         // 日 goes whole
    EXPECT_EQ(line.Text(), "a\xffx");
    EXPECT_TRUE(line.Backspace());      // the invalid byte alone
    EXPECT_EQ(line.Text(), "ax");
    line.Home();
    EXPECT_FALSE(line.Backspace());
    line.End();
    EXPECT_FALSE(line.Delete());
    line.SetText("e\xcc\x81");         // a mark goes with its letter
    EXPECT_TRUE(line.Backspace());
    EXPECT_EQ(line.Text(), "");
}

TEST_F(LineEditorTest, ANarrowFieldScrollsToTheCaret)
{
    LineEditor line;
    line.SetText("0123456789");
    line.Fit(5);
    // The caret after the last digit, with its own column.
    EXPECT_EQ(line.Scroll(), 6);
    EXPECT_EQ(line.Visible(5), L"6789");
    line.Home();
    line.Fit(5);
    EXPECT_EQ(line.Scroll(), 0);
    EXPECT_EQ(line.Visible(5), L"01234");
}

TEST_F(LineEditorTest, AWideCharacterCutByAnEdgeShowsAsBlanks)
{
    LineEditor line;
    line.SetText("a\xe6\x97\xa5\xe6\x9c\xac");   // a日本: 5 columns
    line.Home();
    line.Fit(4);
    EXPECT_EQ(line.Visible(4), L"a\x65e5 ");
    line.End();
    line.Fit(4);
    EXPECT_EQ(line.Scroll(), 2);
    EXPECT_EQ(line.Visible(4), L" \x672c");
}

TEST_F(LineEditorTest, AClickPutsTheCaretAtTheNearestBoundary)
{
    LineEditor line;
    line.SetText("a\xe6\x97\xa5" "b");   // a日b: boundaries at columns 0 1 3 4
    struct Case { int column; int caretColumn; };
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {40, 4}};
    for (const Case& c : cases) {
        line.PlaceCaretAt(c.column);
        EXPECT_EQ(line.CaretColumn(), c.caretColumn) << c.column;
    }
}

} // namespace

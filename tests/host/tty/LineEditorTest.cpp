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
    static void SetUpTestSuite() { host::tty::useTerminalLocale(); }
};

TEST_F(LineEditorTest, WidthsFollowTheCharacters)
{
    struct Case {
        const char* text;
        int columns;
    };
    const Case cases[] = {
        {"", 0}, {"Bob", 3}, {"caf\xc3\xa9", 4}, // é, two bytes
        {"cafe\xcc\x81", 4},                     // e and a combining acute
        {"\xe6\x97\xa5\xe6\x9c\xac", 4},         // 日本, two wide
        {"a\xff"
         "b",
            3},           // an invalid byte shows as one mark
        {"tab\there", 8}, // a control character too
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::tty::textColumns(c.text), c.columns) << c.text;
}

TEST_F(LineEditorTest, EditingKeepsBytesAndMovesByCharacters)
{
    LineEditor line;
    line.SetText("a\xff");
    EXPECT_EQ(line.Caret(), 2u);
    line.Insert("\xe6\x97\xa5"); // 日
    line.Insert("x");
    EXPECT_EQ(line.Text(), "a\xff\xe6\x97\xa5x");
    EXPECT_EQ(line.CaretColumn(), 5);
    line.Left();
    line.Left();
    EXPECT_EQ(line.CaretColumn(), 2);
    EXPECT_TRUE(line.Delete()); // 日 goes whole
    EXPECT_EQ(line.Text(), "a\xffx");
    EXPECT_TRUE(line.Backspace()); // the invalid byte alone
    EXPECT_EQ(line.Text(), "ax");
    line.Home();
    EXPECT_FALSE(line.Backspace());
    line.End();
    EXPECT_FALSE(line.Delete());
    line.SetText("e\xcc\x81"); // a mark goes with its letter
    EXPECT_TRUE(line.Backspace());
    EXPECT_EQ(line.Text(), "");
}

TEST_F(LineEditorTest, ANarrowFieldScrollsToTheCaretAndShowsACutWideCharacterAsBlanks)
{
    // The field's text shown with the caret at its end, then at its start.
    struct Case {
        const char* text;
        int width;
        int endScroll;
        const wchar_t* endVisible;
        const wchar_t* homeVisible;
    };
    const Case cases[] = {
        // The caret after the last digit, with its own column.
        {"0123456789", 5, 6, L"6789", L"01234"},
        // a日本: 5 columns; 日 is cut by the left edge, 本 by the right.
        {"a\xe6\x97\xa5\xe6\x9c\xac", 4, 2, L" \x672c", L"a\x65e5 "},
    };
    for (const Case& c : cases) {
        LineEditor line;
        line.SetText(c.text);
        line.End();
        line.Fit(c.width);
        EXPECT_EQ(line.Scroll(), c.endScroll) << c.text;
        EXPECT_EQ(line.Visible(c.width), c.endVisible) << c.text;
        line.Home();
        line.Fit(c.width);
        EXPECT_EQ(line.Scroll(), 0) << c.text;
        EXPECT_EQ(line.Visible(c.width), c.homeVisible) << c.text;
    }
}

TEST_F(LineEditorTest, AClickPutsTheCaretAtTheNearestBoundary)
{
    LineEditor line;
    line.SetText("a\xe6\x97\xa5"
                 "b"); // a日b: boundaries at columns 0 1 3 4
    struct Case {
        int column;
        int caretColumn;
    };
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {40, 4}};
    for (const Case& c : cases) {
        line.PlaceCaretAt(c.column);
        EXPECT_EQ(line.CaretColumn(), c.caretColumn) << c.column;
    }
}

// Masked, every cluster is one star of one column: the caret, the scroll
// and a click count stars, and the text itself is edited as ever.
TEST_F(LineEditorTest, AMaskedTextShowsOneStarPerCharacter)
{
    LineEditor line;
    line.Mask(true);
    line.SetText("a\xe6\x97\xa5"
                 "e\xcc\x81"
                 "b"); // a日éb, é with a combining mark: four stars
    EXPECT_EQ(line.CaretColumn(), 4);
    line.Fit(10);
    EXPECT_EQ(line.Visible(10), L"****");
    line.Fit(3);
    EXPECT_EQ(line.Scroll(), 2);
    EXPECT_EQ(line.Visible(3), L"**");
    line.PlaceCaretAt(2);
    EXPECT_EQ(line.CaretColumn(), 2);
    EXPECT_TRUE(line.Backspace()); // 日 goes whole
    EXPECT_EQ(line.Text(),
        "ae\xcc\x81"
        "b");
    line.Fit(10);
    EXPECT_EQ(line.Visible(10), L"***");
    line.Mask(false);
    EXPECT_EQ(line.Visible(10),
        L"ae\x301"
        L"b");
}

} // namespace

// The one UI font, measured on a real display.
#include "host/interface/Font.h"
#include "host/interface/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(BFont, HeightFitsAOneLineControl)
{
    font_height height;
    be_plain_font->GetHeight(&height);
    EXPECT_GT(height.ascent, height.descent);
    EXPECT_GT(height.descent, 0);
    EXPECT_GE(height.leading, 0);
    // A control of the default height 20 holds a line with room for a frame.
    EXPECT_LE(height.ascent + height.descent + height.leading, 16);
    EXPECT_GE(height.ascent + height.descent, 10);
}

TEST(BFont, AViewStartsWithThePlainFontAndScalesIt)
{
    BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
    BFont font;
    view.GetFont(&font);
    EXPECT_EQ(font, *be_plain_font);
    font_height small, large;
    view.GetFontHeight(&small);
    float smallWidth = view.StringWidth("Knobwork");
    view.SetFontSize(2 * font.Size());
    view.GetFontHeight(&large);
    EXPECT_GT(large.ascent + large.descent, 1.5f * (small.ascent + small.descent));
    EXPECT_GT(view.StringWidth("Knobwork"), 1.5f * smallWidth);
    BFont set;
    set.SetSize(font.Size());
    view.SetFont(&set);
    EXPECT_EQ(view.StringWidth("Knobwork"), smallWidth);
}

// Widths are of glyphs: UTF-8 letters of two bytes measure as one letter.
TEST(BFont, StringWidthMeasuresUtf8Glyphs)
{
    BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
    EXPECT_EQ(view.StringWidth(""), 0);
    EXPECT_EQ(view.StringWidth(nullptr), 0);
    float e = view.StringWidth("e");
    float eAcute = view.StringWidth("\xc3\xa9");
    EXPECT_GT(e, 0);
    EXPECT_NEAR(eAcute, e, 1.0f); // one glyph of about the same advance
    EXPECT_NEAR(view.StringWidth("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), 4 * eAcute, 1.0f);
    EXPECT_GT(view.StringWidth("WW"), view.StringWidth("W"));
    EXPECT_EQ(view.StringWidth("abc", 1), view.StringWidth("a"));
    EXPECT_EQ(view.StringWidth("\xc3\xa9x", 2), eAcute);
}

} // namespace

// A text wider than any window still measures its whole width: the widths
// of its letters added up, at every length.
TEST(BFont, StringWidthOfALongTextIsTheSumOfItsLetters)
{
    BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
    float x = view.StringWidth("x");
    float y = view.StringWidth("\xc3\xbf");
    ASSERT_GT(x, 0);
    for (int count : {1000, 5000, 10000, 100000, 400000}) {
        std::string text;
        for (int i = 0; i < count; i++)
            text += i % 2 ? "\xc3\xbf" : "x";
        EXPECT_EQ(view.StringWidth(text.c_str()), float(count / 2) * (x + y)) << count;
    }
}

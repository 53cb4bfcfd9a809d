// The text path on a real display, read glyph by glyph as it draws: which
// texts it shapes, that every character an installed font has gets a glyph
// of its own, that right-to-left runs come out in their order and Arabic
// letters joined, and that the layout measures a text as it is drawn.
#include "host/fltk/TextPath.h"
#include "host/interface/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <set>
#include <string>

namespace {

constexpr float kSize = 12;

host::DrawnLine drawn(const std::string& text)
{
    return host::drawnLine(text.data(), text.size(), kSize);
}

enum class Order { LeftToRight, RightToLeft };

struct ScriptCase {
    const char* name;
    const char* text;
    bool shaped;
    Order order;
};

std::ostream& operator<<(std::ostream& out, const ScriptCase& c)
{
    return out << c.name;
}

const ScriptCase scriptCases[] = {
    {"Latin", "Name, Café, naïve", false, Order::LeftToRight},
    {"Greek, Cyrillic and punctuation", "Αθήνα – Москва “…” 5 €", false, Order::LeftToRight},
    {"Chinese", "中文汉字", true, Order::LeftToRight},
    {"Japanese", "ひらがなとカタカナ", true, Order::LeftToRight},
    {"Korean", "한국어", true, Order::LeftToRight},
    {"Symbols the UI font lacks", "㊙〒㍻", true, Order::LeftToRight},
    {"Combining accents", "e\u0301te\u0300", true, Order::LeftToRight},
    {"Arabic", "مرحبا", true, Order::RightToLeft},
    {"Hebrew", "שלום", true, Order::RightToLeft},
};

class TextPathScripts : public testing::TestWithParam<ScriptCase> {};

TEST_P(TextPathScripts, EveryCharacterHasAGlyphAndTheyComeInTheScriptsOrder)
{
    const ScriptCase& c = GetParam();
    host::DrawnLine line = drawn(c.text);
    EXPECT_EQ(line.shaped, c.shaped);
    ASSERT_FALSE(line.glyphs.empty());
    for (const auto& glyph : line.glyphs)
        EXPECT_FALSE(glyph.missing) << "the character at byte " << glyph.index << " is a box";
    // Left to right on the screen, the characters' places in the text rise
    // (left-to-right scripts) or fall (right-to-left ones).
    std::vector<size_t> indexes;
    for (const auto& glyph : line.glyphs)
        indexes.push_back(glyph.index);
    if (c.order == Order::LeftToRight)
        EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    else
        EXPECT_TRUE(std::is_sorted(indexes.rbegin(), indexes.rend()));
    EXPECT_GT(line.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextPathScripts, testing::ValuesIn(scriptCases),
    [](const testing::TestParamInfo<ScriptCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; p++)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

// The check above can fail: a character that no installed font has is drawn
// as a box, on either path.
TEST(TextPath, ACharacterNoFontHasIsAMissingGlyph)
{
    for (const char* text : {"\u0378", "\ue000", "a\u0378"}) {
        host::DrawnLine line = drawn(text);
        EXPECT_TRUE(std::any_of(line.glyphs.begin(), line.glyphs.end(), [](const auto& glyph) {
            return glyph.missing;
        })) << text;
    }
}

// A letter under more accents than any real text has is drawn accent by
// accent, as FLTK draws it: shaping so long a cluster would take minutes.
TEST(TextPath, ALetterUnderAPileOfAccentsIsNotShaped)
{
    std::string few = "a", pile = "a";
    for (int i = 0; i < 3; i++)
        few += "\u0301";
    for (int i = 0; i < 1000; i++)
        pile += "\u0301";
    EXPECT_TRUE(drawn(few).shaped);
    EXPECT_FALSE(drawn(pile).shaped);
}

// Three behs in a row take their initial, medial and final forms, none of
// them the letter's isolated form.
TEST(TextPath, ArabicLettersTakeTheirJoinedForms)
{
    host::DrawnLine alone = drawn("\u0628");
    host::DrawnLine joined = drawn("\u0628\u0628\u0628");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(joined.glyphs.size(), 3u);
    std::set<unsigned> forms{alone.glyphs[0].id};
    for (const auto& glyph : joined.glyphs)
        forms.insert(glyph.id);
    EXPECT_EQ(forms.size(), 4u);
}

// In a left-to-right line, a Hebrew word follows the Latin one and reads
// from right to left within itself.
TEST(TextPath, MixedDirectionsKeepEachRunInItsOwnOrder)
{
    const std::string text = "abc \u05e9\u05dc\u05d5\u05dd";
    host::DrawnLine line = drawn(text);
    ASSERT_TRUE(line.shaped);
    std::vector<size_t> indexes;
    for (const auto& glyph : line.glyphs)
        indexes.push_back(glyph.index);
    const size_t hebrew = text.find('\xd7');
    const std::vector<size_t> expected{0, 1, 2, 3, hebrew + 6, hebrew + 4, hebrew + 2, hebrew};
    EXPECT_EQ(indexes, expected);
}

// The layout's sizes come from the path that draws: a view measures each
// text with the width the path draws it with, and CJK characters with the
// full width of the font that has them, not with the UI font's boxes.
TEST(TextPath, AViewMeasuresATextWithTheWidthItIsDrawnWith)
{
    BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
    view.SetFontSize(kSize);
    for (const ScriptCase& c : scriptCases)
        EXPECT_EQ(view.StringWidth(c.text), float(drawn(c.text).width)) << c.name;
    EXPECT_NEAR(view.StringWidth("中文汉字"), 4 * kSize, 1.0f);
}

// The longest labels keep to what a window can show: measuring and laying
// out 256 KB of CJK text works and finds every glyph.
TEST(TextPath, AVeryLongShapedTextIsMeasured)
{
    std::string text;
    while (text.size() < 256 * 1024)
        text += "漢字かな";
    host::DrawnLine line = drawn(text);
    ASSERT_TRUE(line.shaped);
    EXPECT_GT(line.width, 32767);
    EXPECT_TRUE(std::none_of(
        line.glyphs.begin(), line.glyphs.end(), [](const auto& glyph) { return glyph.missing; }));
}

} // namespace

// Preferred sizes: every kind of control grows with its label and fits one
// line of the UI font in the default height of 20; a control made with an
// empty frame is grown to it by its owner. Also the slider's limits and
// thumb, and the texts the controls copy. Measuring needs the display.
#include "host/app/Message.h"
#include "host/interface/Box.h"
#include "host/interface/Button.h"
#include "host/interface/CheckBox.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"
#include "host/interface/Slider.h"
#include "host/interface/StringView.h"
#include "host/interface/TextControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Right and bottom lie before left and top, so the rectangle is not valid and gives a control no
// size of its own.
const BRect kEmpty(0, 0, -1, -1);
// Both wider than any kind's smallest width, so that the width follows the
// label all the way.
const char* const kShort = "A label of medium size";
// The ï takes two bytes in UTF-8, so a width measured per byte would not match one measured per
// character.
const char* const kLong = "A much longer label, naïve and wide";

// The view returned by make belongs to the caller. Kinds with oneLine false, such as the slider
// and the box, are excused from the limit of 20 but still have to hold a line of text.
struct KindCase {
    const char* kind;
    std::function<BView*(const char* label)> make;
    bool oneLine; // fits the default height of 20
};

// A menu bar has no label of its own to set. The text reaches it through the marked item of a
// popup, whose holding item in the bar shows that label, so the item has to be marked or the bar
// would show the popup's empty name.
BView* makeMenuBar(const char* label)
{
    auto* bar = new BMenuBar(kEmpty, B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
    auto* popup = new BPopUpMenu("");
    bar->AddItem(popup);
    popup->AddItem(new BMenuItem(label, nullptr));
    popup->ItemAt(0)->SetMarked(true);
    return bar;
}

const KindCase kinds[] = {
    {"button", [](const char* l) { return new BButton(kEmpty, "b", l, nullptr); }, true},
    {"checkbox", [](const char* l) { return new BCheckBox(kEmpty, "c", l, nullptr); }, true},
    {"textcontrol",
        [](const char* l) { return new BTextControl(kEmpty, "t", l, nullptr, nullptr); }, true},
    {"label", [](const char* l) { return new BStringView(kEmpty, "s", l); }, true},
    {"slider", [](const char* l) { return new BSlider(kEmpty, "sl", l, nullptr, 0, 100); }, false},
    {"box",
        [](const char* l) {
            auto* box = new BBox(kEmpty, "x");
            box->SetLabel(l);
            return box;
        },
        false},
    {"menubar", makeMenuBar, true},
};

// GoogleTest finds this by argument type and prints the kind's name for a parameter; without it
// the struct would be dumped as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.kind;
}

class PreferredSizeTest : public ::testing::TestWithParam<KindCase> {};

// Two controls of one kind differ only in their label, so the difference between their preferred
// widths comes from the text alone, and margins or a check mark's room cancel out.
TEST_P(PreferredSizeTest, GrowsWithTheLabelAndFitsIt)
{
    const KindCase& c = GetParam();
    std::unique_ptr<BView> small(c.make(kShort));
    std::unique_ptr<BView> large(c.make(kLong));
    float sw = 0, sh = 0, lw = 0, lh = 0;
    small->GetPreferredSize(&sw, &sh);
    large->GetPreferredSize(&lw, &lh);

    // The width the text itself gained. The comparison below allows one pixel less, for rounding
    // in either preferred size.
    float growth = large->StringWidth(kLong) - small->StringWidth(kShort);
    EXPECT_GE(lw - sw, growth - 1) << "the width does not follow the label";
    EXPECT_GE(lw, large->StringWidth(kLong)) << "the long label is clipped";
    EXPECT_EQ(sh, lh) << "the height depends on the label's length";

    font_height fh;
    small->GetFontHeight(&fh);
    // The full line height, leading included, as the lower bound; for one-line kinds the preferred
    // height therefore lies between this and 20.
    float line = fh.ascent + fh.descent + fh.leading;
    EXPECT_GE(sh, line) << "one line of text does not fit";
    if (c.oneLine) {
        EXPECT_LE(sh, 20) << "a one-line control is taller than the default height";
    }

    // Grown to its preferred size, as the layout window grows a view given
    // an empty frame.
    large->ResizeTo(lw, lh);
    EXPECT_EQ(large->Bounds().Width(), lw);
    EXPECT_EQ(large->Bounds().Height(), lh);
}

// The kind becomes part of the test's name, so each has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PreferredSizeTest, ::testing::ValuesIn(kinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

// The divider splits the field into label and text. After it moves to 150, the preferred width
// minus 150 is what remains for typing, and it has to hold at least ten zeros.
TEST(PreferredSizeTest, ATextControlKeepsRoomForTextBesideItsDivider)
{
    BTextControl field(kEmpty, "t", "Name", nullptr, nullptr);
    float w0 = 0, h0 = 0;
    field.GetPreferredSize(&w0, &h0);
    EXPECT_GE(field.Divider(), field.StringWidth("Name")) << "the label starts clipped";
    field.SetDivider(150);
    float w1 = 0, h1 = 0;
    field.GetPreferredSize(&w1, &h1);
    EXPECT_GE(w1 - 150, field.StringWidth("0000000000")) << "no usable room for text";
    EXPECT_GT(w1, w0);

    BTextControl bare(kEmpty, "t", nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.Divider(), 0) << "a field without a label is all text";
}

TEST(PreferredSizeTest, AMenuBarFitsItsMarkedItemWhenItChanges)
{
    auto* bar = new BMenuBar(BRect(0, 0, 100, 20), B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
    // The bar is in no window that would delete it, so this pointer does, and the popup and its
    // items go with it.
    std::unique_ptr<BView> owner(bar);
    auto* popup = new BPopUpMenu("");
    bar->AddItem(popup);
    popup->AddItem(new BMenuItem("a", nullptr));
    popup->AddItem(new BMenuItem(kLong, nullptr));
    popup->ItemAt(0)->SetMarked(true);
    // Read after the short item is marked, as the bar follows the marked label and no longer has
    // the 100 it was made with for certain.
    float narrow = bar->Bounds().Width();
    popup->ItemAt(1)->SetMarked(true);
    float wide = bar->Bounds().Width();
    EXPECT_STREQ(bar->ItemAt(0)->Label(), kLong);
    EXPECT_GE(wide - narrow, bar->StringWidth(kLong) - bar->StringWidth("a") - 1);
}

// The first three values are given to the slider, the last three are what it must report back.
struct LimitCase {
    int32 minValue, maxValue, set;
    int32 lowest, highest, value;
};

// Limits are put in order first and the value is then clamped to them: 100..0 set to 200 becomes
// 0..100 with the value 100. The thumb is checked each time because 7..7 has a span of zero and
// the last two cases have a span of 4294967295, more than an int32 holds.
TEST(SliderTest, KeepsItsValueWithinItsLimits)
{
    const LimitCase cases[] = {
        {0, 100, 50, 0, 100, 50},
        {0, 100, 500, 0, 100, 100},
        {0, 100, -1, 0, 100, 0},
        {100, 0, 42, 0, 100, 42}, // limits in the wrong order are swapped
        {100, 0, 200, 0, 100, 100},
        {7, 7, 3, 7, 7, 7}, // one position only
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const LimitCase& c : cases) {
        BSlider slider(BRect(0, 0, 200, 30), "s", nullptr, nullptr, c.minValue, c.maxValue);
        slider.SetValue(c.set);
        int32 low = 0, high = 0;
        slider.GetLimits(&low, &high);
        EXPECT_EQ(low, c.lowest);
        EXPECT_EQ(high, c.highest);
        EXPECT_EQ(slider.Value(), c.value) << c.minValue << ".." << c.maxValue << " set " << c.set;
        BRect thumb = slider.ThumbFrame();
        EXPECT_TRUE(thumb.IsValid());
        EXPECT_GE(thumb.left, 0);
        EXPECT_LE(thumb.right, slider.Bounds().right);
    }
}

TEST(SliderTest, TheThumbMovesWithTheValueAndKeepsItsHeight)
{
    BSlider slider(BRect(0, 0, 200, 30), "s", nullptr, nullptr, 0, 100);
    slider.SetValue(0);
    BRect atMin = slider.ThumbFrame();
    slider.SetValue(100);
    BRect atMax = slider.ThumbFrame();
    slider.SetValue(50);
    BRect atMid = slider.ThumbFrame();
    EXPECT_LT(atMin.left, atMid.left);
    EXPECT_LT(atMid.left, atMax.left);
    // The position is linear in the value: 50 of 0..100 puts the thumb halfway between its two
    // ends, give or take a pixel.
    EXPECT_NEAR((atMin.left + atMax.left) / 2, atMid.left, 1);
    EXPECT_EQ(atMin.Height(), atMax.Height());
    // The owner sizes the control to the thumb: the height does not depend
    // on the frame the slider was given.
    slider.ResizeTo(200, 10);
    EXPECT_EQ(slider.ThumbFrame().Height(), atMin.Height());
    // Narrowing the limits moves the value into them.
    slider.SetLimits(60, 80);
    // The value was 50, below the new minimum, so it moves to the nearest limit, 60.
    EXPECT_EQ(slider.Value(), 60);
}

// Amounts are in microseconds. The default is 20000, and anything outside 0 to 1000000 is pulled
// to the nearer end: -5 gives 0 and 5000000 gives 1000000.
TEST(SliderTest, TheSnoozeAmountStaysBetweenNoWaitAndASecond)
{
    BSlider slider(BRect(0, 0, 200, 30), "s", nullptr, nullptr, 0, 100);
    EXPECT_EQ(slider.SnoozeAmount(), 20000);
    slider.SetSnoozeAmount(-5);
    EXPECT_EQ(slider.SnoozeAmount(), 0);
    slider.SetSnoozeAmount(5000000);
    EXPECT_EQ(slider.SnoozeAmount(), 1000000);
}

TEST(TextsTest, ControlsCopyTheirTextsAndNoneMeansNone)
{
    // An array rather than a literal, so the test can overwrite the caller's text and see that the
    // view kept its own copy.
    char text[] = "first";
    BStringView label(kEmpty, "s", text);
    text[0] = 'X';
    EXPECT_STREQ(label.Text(), "first");
    label.SetText(nullptr);
    EXPECT_EQ(label.Text(), nullptr);

    BBox box(kEmpty, "b");
    EXPECT_EQ(box.Label(), nullptr);
    box.SetLabel("Group");
    EXPECT_STREQ(box.Label(), "Group");
    box.SetLabel(nullptr);
    EXPECT_EQ(box.Label(), nullptr);

    BTextControl field(kEmpty, "t", "L", "Zo\xc3\xab", nullptr);
    EXPECT_STREQ(field.Text(), "Zo\xc3\xab");
    // Unlike the label and the box, a text control never hands back null here: no text reads as an
    // empty string.
    field.SetText(nullptr);
    EXPECT_STREQ(field.Text(), "");

    BCheckBox check(kEmpty, "c", nullptr, nullptr);
    EXPECT_EQ(check.Label(), nullptr);
    // Any value other than zero counts as on, so 5 is stored as B_CONTROL_ON.
    check.SetValue(5);
    EXPECT_EQ(check.Value(), B_CONTROL_ON);
    check.SetValue(0);
    EXPECT_EQ(check.Value(), B_CONTROL_OFF);
}

} // namespace

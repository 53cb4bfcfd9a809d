// The labelled slider built but not shown: its view tree and sizes, the
// decimals of the fractional flavour, the rounding of positions to values,
// and what every value change writes and announces. Measuring the label and
// the read-out opens the display.
#include "kits/slider/VqSlider.h"
#include "kits/slider/_BgndBox.h"
#include "kits/slider/_VqCntrlSldr.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/Box.h"
#include "host/interface/Font.h"
#include "host/interface/StringView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the hook calls and keeps the values they brought.
class CountingSlider : public VqSlider {
public:
    using VqSlider::VqSlider;
    void ValueAct(int32 value) override { intValues.push_back(value); }
    void ValueAct(float value) override { floatValues.push_back(value); }
    VqParam* Param() const { return fParam; }
    std::vector<int32> intValues;
    std::vector<float> floatValues;
};

const BRect kFrame(10, 20, 310, 60); // 300 wide

BView* child(BView* slider, const char* name)
{
    BView* view = slider->FindView(name);
    EXPECT_NE(view, nullptr) << name;
    return view;
}

BStringView* readOut(BView* slider)
{
    return static_cast<BStringView*>(child(slider, "value"));
}

_VqCntrlSldr* control(BView* slider)
{
    return static_cast<_VqCntrlSldr*>(child(slider, "slider"));
}

uint32 bitsOf(float value)
{
    uint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float labelLine(BView* slider)
{
    font_height height;
    child(slider, "border")->GetFontHeight(&height);
    return height.ascent + height.descent;
}

// Builds a fractional slider, swallowing its scaling line.
template<typename... Args>
std::unique_ptr<CountingSlider> fractional(Args... args)
{
    testing::internal::CaptureStdout();
    auto slider = std::make_unique<CountingSlider>(args...);
    fflush(stdout);
    testing::internal::GetCapturedStdout();
    return slider;
}

} // namespace

TEST(VqSliderTest, ViewTreeNamesFlagsAndModes)
{
    VqParam* param = reinterpret_cast<VqParam*>(0x1234);
    CountingSlider slider(kFrame, 0, 100, nullptr, "Level", param, B_FOLLOW_LEFT | B_FOLLOW_TOP);
    EXPECT_STREQ(slider.Name(), "Slider");
    EXPECT_EQ(slider.ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
    EXPECT_EQ(slider.Flags(), 0x20000000u);
    EXPECT_EQ(slider.Param(), param);

    ASSERT_EQ(slider.CountChildren(), 1);
    BBox* box = dynamic_cast<_BgndBox*>(slider.ChildAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->Name(), "border");
    EXPECT_EQ(box->ResizingMode(), 0x1234u);
    EXPECT_EQ(box->Flags(), 0x2c000000u);
    EXPECT_EQ(box->Border(), B_FANCY_BORDER);
    EXPECT_STREQ(box->Label(), "Level");

    // The control first, then the read-out.
    ASSERT_EQ(box->CountChildren(), 2);
    _VqCntrlSldr* ctrl = dynamic_cast<_VqCntrlSldr*>(box->ChildAt(0));
    ASSERT_NE(ctrl, nullptr);
    EXPECT_STREQ(ctrl->Name(), "slider");
    EXPECT_EQ(ctrl->Label(), nullptr);
    EXPECT_EQ(ctrl->ResizingMode(), 0x1234u);
    EXPECT_EQ(ctrl->Flags(), 0x26000000u);
    EXPECT_EQ(ctrl->Style(), B_BLOCK_THUMB);
    EXPECT_EQ(ctrl->HashMarks(), B_HASH_MARKS_TOP);
    EXPECT_EQ(ctrl->HashMarkCount(), 3);
    ASSERT_NE(ctrl->Message(), nullptr);
    EXPECT_EQ(ctrl->Message()->what, fourCC("smup"));
    EXPECT_EQ(ctrl->ModificationMessage(), nullptr);
    int32 low = 0, high = 0;
    ctrl->GetLimits(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);

    BStringView* value = dynamic_cast<BStringView*>(box->ChildAt(1));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->Name(), "value");
    EXPECT_EQ(value->ResizingMode(), 0x1434u);
    EXPECT_EQ(value->Flags(), 0x20000000u);
    EXPECT_EQ(value->Alignment(), B_ALIGN_RIGHT);
    // Without a target nothing is shown until the first change.
    EXPECT_STREQ(value->Text(), "");

    // The fractional control runs over the positions 0 to 1000.
    auto frac = fractional(kFrame, 0.0f, 1.0f, nullptr, nullptr, nullptr, 0u);
    control(frac.get())->GetLimits(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1000);
    EXPECT_EQ(control(frac.get())->Message()->what, fourCC("smup"));
}

TEST(VqSliderTest, HeightFollowsTheLabelLineAndTheThumbWhateverTheFrame)
{
    struct {
        const char* label;
        float frameHeight;
    } cases[] = {
        {"Volume", 40}, {"Volume", 5}, {"Volume", 300},
        {"", 40},                    // an empty label still takes its line
        {nullptr, 40}, {nullptr, 1}, // no label: 5 from the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.label ? c.label : "(none)") << " " << c.frameHeight);
        BRect frame(10, 20, 250, 20 + c.frameHeight);
        VqSlider slider(frame, -5, 5, nullptr, c.label, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP);
        float line = c.label != nullptr ? labelLine(&slider) : 5.0f;
        if (c.label != nullptr) {
            EXPECT_GT(line, 5.0f);
        }
        _VqCntrlSldr* ctrl = control(&slider);
        BRect thumb = ctrl->ThumbFrame();
        float expectedHeight = line + (thumb.bottom - thumb.top) + 10;

        EXPECT_EQ(slider.Frame().LeftTop(), frame.LeftTop());
        EXPECT_FLOAT_EQ(slider.Bounds().Width(), 240);
        EXPECT_FLOAT_EQ(slider.Bounds().Height(), expectedHeight);
        EXPECT_EQ(child(&slider, "border")->Frame(), slider.Bounds());

        BRect controlFrame = ctrl->Frame();
        BRect valueFrame = readOut(&slider)->Frame();
        EXPECT_FLOAT_EQ(controlFrame.left, 8);
        EXPECT_FLOAT_EQ(controlFrame.top, line);
        EXPECT_FLOAT_EQ(controlFrame.bottom, expectedHeight);
        // The read-out sits right of the control on the same top and ends
        // 8 inside the right edge.
        EXPECT_FLOAT_EQ(valueFrame.left, controlFrame.right);
        EXPECT_FLOAT_EQ(valueFrame.top, controlFrame.top);
        EXPECT_FLOAT_EQ(valueFrame.right, 240 - 8);
        EXPECT_FLOAT_EQ(valueFrame.Height(), 18);
    }
}

TEST(VqSliderTest, ReadOutIsSizedForTheWiderLimitText)
{
    struct {
        int32 min, max;
        const char* widest;
    } cases[] = {
        {0, 100, "100"},
        {-10, 100, "100"}, // as wide as drawn: a minus is narrower than a digit
        {-100, 100, "-100"},
        {-1000, 5, "-1000"},
        {7, 7, "7"},
        {100, 0, "100"}, // limits the other way round
        {-2147483647 - 1, 2147483647, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widest);
        VqSlider slider(kFrame, c.min, c.max, nullptr, "x", nullptr, 0);
        BStringView* value = readOut(&slider);
        EXPECT_FLOAT_EQ(value->Bounds().Width(), value->StringWidth(c.widest) + 5);
        EXPECT_FLOAT_EQ(control(&slider)->Frame().right, 300 - 8 - value->Bounds().Width());
    }
}

TEST(VqSliderTest, FractionalDecimalsFollowTheFloatScale)
{
    struct {
        float min, max;
        int decimals;
        const char* minText;
        const char* maxText;
    } cases[] = {
        {0, 0.5f, 3, "0.000", "0.500"},
        {0, 1, 2, "0.00", "1.00"}, // the float of 0.001 lies above it
        {0, 10, 2, "0.00", "10.00"}, {0, 30, 2, "0.00", "30.00"}, // the float of 0.03 lies below it
        {0, 30.5f, 1, "0.0", "30.5"}, {0, 100, 1, "0.0", "100.0"}, {0, 299, 1, "0.0", "299.0"},
        {0, 300, 0, "0", "300"},                                // the float of 0.3 lies above it
        {0, 1000, 0, "0", "1000"}, {5, 0, 3, "5.000", "0.000"}, // max below min: a negative scale
        {-1e30f, 1e30f, 0, "-1000000015047466219876688855040",
            "1000000015047466219876688855040"}, // formatted in full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        float target = c.min;
        auto slider = fractional(kFrame, c.min, c.max, &target, nullptr, nullptr, 0u);
        BStringView* value = readOut(slider.get());
        // The start value is the minimum, shown with the decimals.
        EXPECT_STREQ(value->Text(), c.minText);
        EXPECT_EQ(slider->Value(), 0);
        float widest = std::max(value->StringWidth(c.maxText), value->StringWidth(c.minText));
        EXPECT_FLOAT_EQ(value->Bounds().Width(), widest + 5);

        slider->SetFValue(c.max);
        EXPECT_STREQ(value->Text(), c.maxText);
        EXPECT_EQ(slider->Value(), 1000);
    }
}

TEST(VqSliderTest, FractionalLimitThatIsNotANumberGivesNoDecimals)
{
    float target = 0;
    auto slider = fractional(kFrame, 0.0f, float(NAN), &target, nullptr, nullptr, 0u);
    BStringView* value = readOut(slider.get());
    EXPECT_STREQ(value->Text(), "0");
    EXPECT_FLOAT_EQ(value->Bounds().Width(), value->StringWidth("nan") + 5);
    // Every position's value is not a number; the thumb rests at 0.
    slider->SetValue(600);
    EXPECT_TRUE(std::isnan(target));
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_STREQ(value->Text(), "nan");
}

TEST(VqSliderTest, FractionalConstructorWritesTheScalingLine)
{
    struct {
        float min, max;
        const char* line;
    } cases[] = {
        {0, 10, "scaling = 0.010000 offset = 0.000000\n"},
        {5, 0, "scaling = -0.005000 offset = 5.000000\n"},
        {-2.5f, 2.5f, "scaling = 0.005000 offset = -2.500000\n"},
        {3, 3, "scaling = 0.000000 offset = 3.000000\n"},
    };
    for (const auto& c : cases) {
        fflush(stdout);
        testing::internal::CaptureStdout();
        {
            VqSlider slider(kFrame, c.min, c.max, nullptr, nullptr, nullptr, 0);
        }
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
    // Once per construction, and the integer flavour writes nothing.
    fflush(stdout);
    testing::internal::CaptureStdout();
    {
        VqSlider a(kFrame, 0.0f, 10.0f, nullptr, nullptr, nullptr, 0);
    }
    {
        VqSlider b(kFrame, 0.0f, 10.0f, nullptr, nullptr, nullptr, 0);
    }
    {
        VqSlider c(kFrame, 0, 10, nullptr, nullptr, nullptr, 0);
    }
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "scaling = 0.010000 offset = 0.000000\nscaling = 0.010000 offset = 0.000000\n");
}

TEST(VqSliderTest, PositionsRoundToTheDecimalsAndTheThumbFollows)
{
    struct {
        int32 position;
        float value;
        const char* text;
        int32 thumb;
    } cases[] = {
        {333, 0.33f, "0.33", 330},
        {335, 0.34f, "0.34", 340}, // the float scale tips the half up
        {999, 1.00f, "1.00", 1000},
        {4, 0.00f, "0.00", 0},
        {5, 0.01f, "0.01", 10},
        {0, 0.00f, "0.00", 0},
        {1000, 1.00f, "1.00", 1000},
    };
    float target = 0.5f;
    auto slider = fractional(kFrame, 0.0f, 1.0f, &target, "Ratio", nullptr, 0u);
    // The start value came from the variable, to the slider's own hook.
    EXPECT_EQ(slider->Value(), 500);
    EXPECT_STREQ(readOut(slider.get())->Text(), "0.50");
    EXPECT_TRUE(slider->floatValues.empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        slider->floatValues.clear();
        slider->SetValue(c.position);
        EXPECT_EQ(slider->Value(), c.thumb);
        EXPECT_STREQ(readOut(slider.get())->Text(), c.text);
        EXPECT_EQ(target, c.value);
        EXPECT_EQ(slider->FValue(), c.value);
        ASSERT_EQ(slider->floatValues.size(), 1u);
        EXPECT_EQ(slider->floatValues[0], c.value);
        EXPECT_TRUE(slider->intValues.empty());
    }

    // Max below min: position 0 is the minimum given, 5.
    float reversed = 0;
    auto down = fractional(kFrame, 5.0f, 0.0f, &reversed, nullptr, nullptr, 0u);
    down->SetValue(0);
    EXPECT_EQ(reversed, 5.0f);
    EXPECT_STREQ(readOut(down.get())->Text(), "5.000");
    down->SetValue(1000);
    EXPECT_EQ(reversed, 0.0f);
    EXPECT_EQ(down->Value(), 1000);
}

TEST(VqSliderTest, IntegerChangesAreShownStoredAndAnnouncedEveryTime)
{
    int32 target = 42;
    CountingSlider slider(kFrame, 0, 100, &target, "Level", nullptr, 0);
    // The start value came from the variable; the derived hook was not yet
    // in place.
    EXPECT_EQ(slider.Value(), 42);
    EXPECT_STREQ(readOut(&slider)->Text(), "42");
    EXPECT_EQ(target, 42);
    EXPECT_TRUE(slider.intValues.empty());

    slider.SetValue(7);
    slider.SetValue(7);
    EXPECT_EQ(slider.intValues, (std::vector<int32>{7, 7}));
    EXPECT_EQ(target, 7);
    EXPECT_EQ(slider.Value(), 7);
    EXPECT_STREQ(readOut(&slider)->Text(), "7");

    // The kit does not limit the number; the host control keeps its thumb
    // within the range.
    target = 0;
    slider.SetValue(500);
    EXPECT_EQ(slider.intValues.back(), 500);
    EXPECT_EQ(target, 500);
    EXPECT_STREQ(readOut(&slider)->Text(), "500");
    EXPECT_TRUE(slider.floatValues.empty());

    // An integer slider has no float variable.
    EXPECT_EQ(bitsOf(slider.FValue()), 0x7fc00000u);
}

TEST(VqSliderTest, SetFValueOnAnIntegerSliderTakesTheNearestWholeValue)
{
    struct {
        float value;
        int32 expected;
    } cases[] = {
        {41.6f, 42},
        {41.4f, 41},
        {41.5f, 42},
        {-2.7f, -3},
        {-2.5f, -2},
        {NAN, 0},
        {1e20f, 2147483647},
    };
    int32 target = 0;
    CountingSlider slider(kFrame, -10, 100, &target, nullptr, nullptr, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider.intValues.clear();
        slider.SetFValue(c.value);
        EXPECT_EQ(slider.intValues, std::vector<int32>{c.expected});
        EXPECT_EQ(target, c.expected);
        EXPECT_TRUE(slider.floatValues.empty());
    }
}

TEST(VqSliderTest, FractionalWithoutTargetTakesTheIntegerPath)
{
    auto slider = fractional(kFrame, 0.0f, 1.0f, nullptr, "Mix", nullptr, 0u);
    EXPECT_STREQ(readOut(slider.get())->Text(), "");
    slider->SetValue(333);
    EXPECT_EQ(slider->Value(), 333);
    EXPECT_STREQ(readOut(slider.get())->Text(), "333");
    EXPECT_EQ(slider->intValues, std::vector<int32>{333});
    EXPECT_TRUE(slider->floatValues.empty());
    EXPECT_EQ(bitsOf(slider->FValue()), 0x7fc00000u);

    // SetFValue still places the thumb, shows the value and calls the
    // float hook.
    slider->SetFValue(0.25f);
    EXPECT_EQ(slider->Value(), 250);
    EXPECT_STREQ(readOut(slider.get())->Text(), "0.25");
    EXPECT_EQ(slider->floatValues, std::vector<float>{0.25f});
    EXPECT_EQ(bitsOf(slider->FValue()), 0x7fc00000u);
}

TEST(VqSliderTest, EqualFractionalLimitsPutTheThumbAtTheStart)
{
    float target = 3;
    auto slider = fractional(kFrame, 3.0f, 3.0f, &target, nullptr, nullptr, 0u);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_STREQ(readOut(slider.get())->Text(), "3.000");
    for (float v : {3.0f, 7.0f, -1.0f, float(NAN), float(INFINITY)}) {
        SCOPED_TRACE(v);
        slider->SetFValue(v);
        EXPECT_EQ(slider->Value(), 0);
        EXPECT_EQ(bitsOf(target), bitsOf(v));
    }
    // Every position has the one value.
    slider->SetValue(700);
    EXPECT_EQ(target, 3.0f);
    EXPECT_EQ(slider->Value(), 0);
}

TEST(VqSliderTest, MessageAndSnoozeGoToTheControl)
{
    VqSlider slider(kFrame, 0, 10, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(slider.SetMessage(new BMessage(fourCC("mine"))), B_OK);
    EXPECT_EQ(control(&slider)->Message()->what, fourCC("mine"));
    slider.SetSnoozeAmount(12345);
    EXPECT_EQ(control(&slider)->SnoozeAmount(), 12345);
}

TEST(VqSliderTest, BoxClickGoesTwoLevelsUp)
{
    // Records the clicks that reach it.
    class Holder : public BView {
    public:
        Holder() : BView(BRect(0, 0, 400, 200), "holder", 0, B_WILL_DRAW) {}
        void MouseDown(BPoint where) override { clicks.push_back(where); }
        std::vector<BPoint> clicks;
    };
    Holder holder;
    VqSlider* slider = new VqSlider(BRect(20, 30, 220, 70), 0, 10, nullptr, "L", nullptr, 0);
    holder.AddChild(slider);
    child(slider, "border")->MouseDown(BPoint(3, 4));
    ASSERT_EQ(holder.clicks.size(), 1u);
    EXPECT_EQ(holder.clicks[0], BPoint(3, 4)); // still in the box's coordinates

    // A slider with nothing around it ignores the click.
    VqSlider alone(BRect(0, 0, 200, 40), 0, 10, nullptr, "L", nullptr, 0);
    child(&alone, "border")->MouseDown(BPoint(3, 4));
    EXPECT_EQ(alone.Parent(), nullptr);
}

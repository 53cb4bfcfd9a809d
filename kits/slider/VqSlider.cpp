// The labelled slider's view tree: the slider holds the box ("border"), the
// box holds the control ("slider") and, right of it, the read-out ("value").
// The read-out is as wide as the wider limit text, so that every value of
// the range fits; the control takes the rest of the width less 8 on each
// side, and everything sits below the box's label line.
#include "kits/slider/VqSlider.h"

#include "host/interface/Box.h"
#include "host/interface/Font.h"
#include "host/interface/StringView.h"
#include "kits/slider/_BgndBox.h"
#include "kits/slider/_VqCntrlSldr.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sizes a view without dragging its children along: they were already
// placed for the final size. Their resizing modes are kept for later.
void resizeAlone(BView* view, float width, float height)
{
    int32 count = view->CountChildren();
    std::vector<uint32> modes;
    for (int32 i = 0; i < count; i++) {
        BView* child = view->ChildAt(i);
        modes.push_back(child->ResizingMode());
        child->SetResizingMode(B_FOLLOW_NONE);
    }
    view->ResizeTo(width, height);
    for (int32 i = 0; i < count; i++)
        view->ChildAt(i)->SetResizingMode(modes[i]);
}

// Wide enough for any float in full with three decimals.
constexpr size_t kLimitTextSize = 64;

} // namespace

VqSlider::VqSlider(BRect frame, int32 minValue, int32 maxValue, int32* target, const char* label,
    VqParam* param, uint32 resizingMode)
    : BView(frame, "Slider", resizingMode, B_WILL_DRAW),
      fParam(param),
      fControl(nullptr)
{
    char maxText[kLimitTextSize];
    char minText[kLimitTextSize];
    snprintf(maxText, sizeof maxText, "%d", int(maxValue));
    snprintf(minText, sizeof minText, "%d", int(minValue));

    BStringView* valueView = nullptr;
    BRect controlFrame = buildFrame(maxText, minText, label, &valueView);
    fControl = new _VqCntrlSldr(controlFrame, nullptr, valueView, minValue, maxValue, target, this);
    fitAround(valueView);
}

VqSlider::VqSlider(BRect frame, float minValue, float maxValue, float* target, const char* label,
    VqParam* param, uint32 resizingMode)
    : BView(frame, "Slider", resizingMode, B_WILL_DRAW),
      fParam(param),
      fControl(nullptr)
{
    // Worked out in double, held as a float: the decimals follow from the
    // float, whose nearest values to 0.001 and 0.3 lie above them and to
    // 0.03 below it.
    float scale = float((double(maxValue) - double(minValue)) / 1000.0);
    printf("scaling = %f offset = %f\n", double(scale), double(minValue));

    int32 decimals = 0; // also for a scale that is not a number
    if (scale < 0.001)
        decimals = 3;
    else if (scale < 0.03)
        decimals = 2;
    else if (scale < 0.3)
        decimals = 1;

    char maxText[kLimitTextSize];
    char minText[kLimitTextSize];
    snprintf(maxText, sizeof maxText, "%.*f", int(decimals), double(maxValue));
    snprintf(minText, sizeof minText, "%.*f", int(decimals), double(minValue));

    BStringView* valueView = nullptr;
    BRect controlFrame = buildFrame(maxText, minText, label, &valueView);
    fControl = new _VqCntrlSldr(
        controlFrame, nullptr, valueView, scale, minValue, decimals, target, this);
    fitAround(valueView);
}

VqSlider::~VqSlider() = default;

BRect VqSlider::buildFrame(
    const char* maxText, const char* minText, const char* label, BStringView** valueView)
{
    BRect bounds = Bounds();
    float width = bounds.right - bounds.left;

    _BgndBox* box = new _BgndBox(bounds, "border", B_FOLLOW_ALL_SIDES,
        B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS, B_FANCY_BORDER);
    BView::AddChild(box, nullptr);
    box->SetLabel(label);

    // An empty label still takes its line in the border.
    font_height fontHeight;
    box->GetFontHeight(&fontHeight);
    float top = label != nullptr ? fontHeight.ascent + fontHeight.descent : 5.0f;

    BStringView* view = new BStringView(BRect(0.0f, top, 32.0f, top + 18.0f), "value", "",
        B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, B_WILL_DRAW);
    // The wider text as drawn, not the longer one: a minus sign is narrower
    // than a digit, and the read-out of -10 .. 100 must hold 100.
    float widest = std::max(view->StringWidth(maxText), view->StringWidth(minText));
    view->ResizeTo(widest + 5.0f, view->Bounds().Height());
    float valueWidth = view->Bounds().Width();

    *valueView = view;
    return BRect(8.0f, top, width - 8.0f - valueWidth, top + 10.0f);
}

void VqSlider::fitAround(BStringView* valueView)
{
    BRect thumb = fControl->ThumbFrame();
    fControl->ResizeTo(fControl->Bounds().Width(), thumb.bottom - thumb.top + 10.0f);

    BView* box = ChildAt(0);
    box->AddChild(fControl, nullptr);

    BRect controlFrame = fControl->Frame();
    valueView->MoveTo(controlFrame.right, controlFrame.top);
    box->AddChild(valueView, nullptr);
    valueView->SetAlignment(B_ALIGN_RIGHT);

    resizeAlone(box, box->Bounds().Width(), fControl->Frame().bottom);
    resizeAlone(this, box->Bounds().Width(), box->Bounds().Height());
}

void VqSlider::SetValue(int32 value)
{
    fControl->SetValue(value);
}

void VqSlider::ValueAct(int32)
{
}

void VqSlider::ValueAct(float)
{
}

void VqSlider::SetFValue(float value)
{
    fControl->SetFValue(value);
}

int32 VqSlider::Value() const
{
    return fControl->Value();
}

float VqSlider::FValue() const
{
    return fControl->FValue();
}

status_t VqSlider::SetMessage(BMessage* message)
{
    return fControl->SetMessage(message);
}

void VqSlider::SetSnoozeAmount(int32 microseconds)
{
    fControl->SetSnoozeAmount(microseconds);
}

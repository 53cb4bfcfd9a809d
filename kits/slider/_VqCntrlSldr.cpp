// Each change sets the thumb, then the read-out, then the caller's variable,
// then the hook, with no comparison against the value before: setting the
// same value twice announces it twice.
#include "kits/slider/_VqCntrlSldr.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/StringView.h"
#include "kits/slider/VqSlider.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr uint32 kInvokeCode = fourCC("smup");

// A float that is not a number, or that lies beyond 32 bits, has no integer
// to truncate to; the nearest end of the range stands in, and NaN is 0.
int32 toPosition(double position)
{
    if (std::isnan(position))
        return 0;
    if (position >= 2147483648.0)
        return std::numeric_limits<int32>::max();
    if (position <= -2147483649.0)
        return std::numeric_limits<int32>::min();
    return int32(position);
}

} // namespace

_VqCntrlSldr::_VqCntrlSldr(BRect frame, const char* label, BStringView* valueView, int32 minValue,
    int32 maxValue, int32* target, VqSlider* owner)
    : BSlider(frame, "slider", label, new BMessage(kInvokeCode), minValue, maxValue, B_BLOCK_THUMB,
        B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
      fValueView(valueView),
      fTarget(target),
      fFTarget(nullptr),
      fScale(1.0f),
      fOffset(0.0f),
      fDecimals(0),
      fPower(1.0f),
      fOwner(owner),
      fFractional(false)
{
    if (fTarget != nullptr)
        SetValue(*fTarget);
    SetHashMarks(B_HASH_MARKS_TOP);
    SetHashMarkCount(3);
}

_VqCntrlSldr::_VqCntrlSldr(BRect frame, const char* label, BStringView* valueView, float scale,
    float offset, int32 decimals, float* target, VqSlider* owner)
    : BSlider(frame, "slider", label, new BMessage(kInvokeCode), 0, 1000, B_BLOCK_THUMB,
        B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
      fValueView(valueView),
      fTarget(nullptr),
      fFTarget(target),
      fScale(scale),
      fOffset(offset),
      fDecimals(decimals),
      fPower(1.0f),
      fOwner(owner),
      fFractional(true)
{
    if (fFTarget != nullptr)
        SetFValue(*fFTarget);
    SetHashMarks(B_HASH_MARKS_TOP);
    SetHashMarkCount(3);
    // Only now: the start value above does not round.
    fPower = powf(10.0f, float(fDecimals));
}

_VqCntrlSldr::~_VqCntrlSldr() = default;

void _VqCntrlSldr::SetValue(int32 n)
{
    if (fFTarget != nullptr) {
        double value = std::floor((double(n) * fScale + fOffset) * fPower + 0.5) / fPower;
        SetFValue(float(value));
        return;
    }

    BSlider::SetValue(n);
    char text[16];
    snprintf(text, sizeof text, "%d", int(n));
    fValueView->SetText(text);
    if (fTarget != nullptr)
        *fTarget = n;
    fOwner->ValueAct(n);
}

void _VqCntrlSldr::SetFValue(float v)
{
    if (!fFractional) {
        SetValue(toPosition(std::floor(double(v) + 0.5)));
        return;
    }

    // Equal limits leave every position with the same value: the thumb
    // rests at the start rather than at a quotient by zero.
    int32 position = 0;
    if (fScale != 0.0f)
        position = toPosition((v - fOffset) / fScale + 0.5f);
    BSlider::SetValue(position);

    // Wide enough for any float in full with three decimals.
    char text[64];
    snprintf(text, sizeof text, "%.*f", int(fDecimals), double(v));
    fValueView->SetText(text);
    if (fFTarget != nullptr)
        *fFTarget = v;
    fOwner->ValueAct(v);
}

float _VqCntrlSldr::FValue() const
{
    if (fFTarget == nullptr)
        return std::numeric_limits<float>::quiet_NaN();
    return *fFTarget;
}

// The control of a labelled slider. It carries the value logic: each change
// moves the thumb, shows the value in the read-out, writes it into the
// caller's variable and calls the owner's hook. A float target selects the
// fractional path; without one every change takes the integer path.
#pragma once

#include "host/interface/Slider.h"

class BStringView;
class VqSlider;

class _VqCntrlSldr : public BSlider {
public:
    _VqCntrlSldr(BRect frame, const char* label, BStringView* valueView, int32 minValue,
        int32 maxValue, int32* target, VqSlider* owner);
    // Positions 0 to 1000; the value of position n is n * scale + offset.
    _VqCntrlSldr(BRect frame, const char* label, BStringView* valueView, float scale, float offset,
        int32 decimals, float* target, VqSlider* owner);
    ~_VqCntrlSldr() override;

    // Called by the host for every move of the user. On the fractional
    // path n is a position, whose value is rounded half up to the decimals
    // and then set with SetFValue; the thumb ends on that value's position.
    void SetValue(int32 n) override;
    // Sets the thumb to the position nearest to v, shows v with the
    // decimals, writes it into the float target and calls the float hook.
    // A zero scale (equal limits) puts the thumb at position 0. On a control
    // made by the integer constructor, v rounded half up to a whole number
    // goes to SetValue instead.
    void SetFValue(float v);
    // The float target's value; a quiet NaN when there is none.
    float FValue() const;

private:
    BStringView* fValueView; // a sibling in the box, not ours
    int32* fTarget;
    float* fFTarget;
    float fScale;
    float fOffset;
    int32 fDecimals;
    float fPower;
    VqSlider* fOwner;
    // Made by the fractional constructor: the scaling members hold values.
    bool fFractional;
};

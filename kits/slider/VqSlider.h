// A labelled slider: one view holding a framed box with an optional label,
// a horizontal slider control and, right of it, a read-out of the value.
//
// Integer flavour: the control's positions are the values. Fractional
// flavour: a float range is laid onto the positions 0 to 1000, and values
// are rounded to 0 to 3 decimals, fewer for a wider range. Every change,
// by the user or through SetValue/SetFValue, moves the control, shows the
// value, writes it into the caller's variable when there is one and calls
// the matching ValueAct hook, in that order, even when the value did not
// change. Values are not limited to the range by the kit.
//
// The constructor does all the work; then add the slider to a parent. It
// keeps the width of the frame given and takes the height the label and the
// control need. Call an attached slider from its window's thread, or with
// the window locked; hooks and writes to the variable run in that thread.
#pragma once

#include "host/interface/View.h"

class BMessage;
class BStringView;
class VqParam;
class _VqCntrlSldr;

class VqSlider : public BView {
public:
    // target may be null; with a target the slider starts at the value it
    // holds. label may be null: no label. param is kept for the client.
    VqSlider(BRect frame, int32 minValue, int32 maxValue, int32* target, const char* label,
        VqParam* param, uint32 resizingMode);
    // Writes "scaling = S offset = MIN" to standard output. Without a
    // target the control's positions (0 to 1000) go through the integer
    // hooks, as SetValue does.
    VqSlider(BRect frame, float minValue, float maxValue, float* target, const char* label,
        VqParam* param, uint32 resizingMode);
    ~VqSlider() override;

    // The value of an integer slider; a position, 0 to 1000, of a
    // fractional one, whose value is then rounded to its decimals.
    virtual void SetValue(int32 value);
    // Hooks: the new value after each change, integer or fractional.
    virtual void ValueAct(int32 value);
    virtual void ValueAct(float value);
    // On an integer slider a fractional value is taken as the integer
    // value it is nearest to.
    virtual void SetFValue(float value);

    // The control's position as the control holds it.
    int32 Value() const;
    // The caller's float variable; a quiet NaN when there is none.
    float FValue() const;
    // Replaces the message the control sends when the user lets go of it.
    status_t SetMessage(BMessage* message);
    void SetSnoozeAmount(int32 microseconds);

protected:
    VqParam* fParam;        // the client's; never read by the kit
    _VqCntrlSldr* fControl; // a child of the box, dies with it

private:
    BRect buildFrame(
        const char* maxText, const char* minText, const char* label, BStringView** valueView);
    void fitAround(BStringView* valueView);
};

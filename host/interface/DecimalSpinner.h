// A number field: a labelled one-line field that holds a number between two
// limits, with a button each side of it, or the Up and Down keys, to move
// it by a step. Typing edits the number; only what can make a number is
// taken. Whatever has been typed is read back as a number brought into the
// limits and rounded to the decimals, or as the last number when it makes
// none, and the field then shows that number.
#pragma once

#include "host/interface/TextControl.h"

namespace host {
class DecimalSpinnerPeer;
}

class BDecimalSpinner : public BTextControl {
public:
    BDecimalSpinner(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BDecimalSpinner() override;

    // Limits in either order; a step that is not above 0 is 1; the
    // decimals from 0 to 9. The value is brought in again.
    void SetRange(double minValue, double maxValue);
    void SetStep(double step);
    void SetPrecision(int32 precision);

    void SetValue(double value); // brought into the limits and rounded
    double Value() const;

private:
    void applyRange();

    double fMin = 0;
    double fMax = 100;
    double fStep = 1;
    int32 fPrecision = 0;
};

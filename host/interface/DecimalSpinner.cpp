/*
 * Keeps the limits, step and decimals of a number field and hands all four to the native peer
 * again after a change to any of them. The number itself is not kept here: SetValue and Value go
 * straight to the peer.
 */
#include "host/interface/DecimalSpinner.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"
#include "host/driver/NumberRange.h"

#include <algorithm>
#include <cmath>

BDecimalSpinner::BDecimalSpinner(BRect frame, const char* name, const char* label,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BTextControl(frame, name, label, nullptr, message, resizingMode, flags,
        host::driver().MakeDecimalSpinnerPeer())
{
    applyRange();
    SetValue(0);
}

BDecimalSpinner::~BDecimalSpinner() = default;

void BDecimalSpinner::SetRange(double minValue, double maxValue)
{
    // NaN is replaced before the limits are sorted, since it compares false with everything and
    // would make std::min and std::max depend on argument order. SetRange(10, -5) stores -5 and
    // 10; two NaNs give 0 and 0.
    if (std::isnan(minValue))
        minValue = 0;
    if (std::isnan(maxValue))
        maxValue = minValue;
    fMin = std::min(minValue, maxValue);
    fMax = std::max(minValue, maxValue);
    applyRange();
}

void BDecimalSpinner::SetStep(double step)
{
    fStep = step > 0 && std::isfinite(step) ? step : 1;
    applyRange();
}

void BDecimalSpinner::SetPrecision(int32 precision)
{
    fPrecision = std::clamp(precision, int32(0), int32(host::NumberRange::kMaxPrecision));
    applyRange();
}

void BDecimalSpinner::applyRange()
{
    host::NumberRange range;
    range.minValue = fMin;
    range.maxValue = fMax;
    range.step = fStep;
    range.precision = int(fPrecision);
    controlPeer<host::DecimalSpinnerPeer>()->SetRange(range);
}

void BDecimalSpinner::SetValue(double value)
{
    controlPeer<host::DecimalSpinnerPeer>()->SetNumber(value);
}

double BDecimalSpinner::Value() const
{
    return controlPeer<host::DecimalSpinnerPeer>()->Number();
}

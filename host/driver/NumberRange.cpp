/*
 * Turns numbers and typed text into values that a range can show. Stepping and reading both end in
 * Fit, so their results obey the limits and decimals alike, while Format only writes what it is
 * given.
 */
#include "host/driver/NumberRange.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

double NumberRange::Fit(double value) const
{
    // std::clamp would pass a NaN through, since its comparisons are all false.
    if (std::isnan(value))
        value = minValue;
    value = std::clamp(value, minValue, maxValue);
    const double scale = std::pow(10.0, precision);
    double rounded = std::round(value * scale) / scale;
    // Rounding may step over a limit that has more decimals than are shown.
    if (rounded > maxValue)
        rounded = std::floor(maxValue * scale) / scale;
    // With minValue 0.24 and one decimal, 0.24 rounds to 0.2, below the limit; the ceiling of 2.4
    // gives 0.3.
    if (rounded < minValue)
        rounded = std::ceil(minValue * scale) / scale;
    // A huge value times scale can overflow to infinity; the clamped value is then returned
    // unrounded.
    return std::isfinite(rounded) ? rounded : value;
}

double NumberRange::Stepped(double value, int steps) const
{
    return Fit(value + step * steps);
}

std::string NumberRange::Format(double value) const
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    std::string shown = text;
    // No "-0": a value rounded to zero is zero.
    if (shown[0] == '-' && std::strtod(text, nullptr) == 0)
        shown.erase(0, 1);
    return shown;
}

bool NumberRange::Read(const std::string& text, double* value) const
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(start, &end);
    if (end == start)
        return false;
    // strtod skips leading blanks itself, so only the trailing ones are left to pass over.
    while (*end == ' ')
        end++;
    if (*end != '\0' || std::isnan(read))
        return false;
    *value = Fit(read);
    return true;
}

bool NumberRange::Takes(char c) const
{
    return (c >= '0' && c <= '9') || (c == '-' && minValue < 0) || (c == '.' && precision > 0);
}

} // namespace host

// The rule of a number field, the same in every driver: a value between
// two limits, moved by a step and written with a fixed number of decimals.
// A text the user typed is read as a number when all of it is one (blanks
// around it aside), then brought into the limits and rounded to the
// decimals; any other text leaves the value as it was.
#pragma once

#include <string>

namespace host {

struct NumberRange {
    double minValue = 0;
    double maxValue = 100;
    double step = 1;
    int precision = 0; // decimals written, 0 to kMaxPrecision

    static constexpr int kMaxPrecision = 9;

    // Into the limits and rounded to the decimals.
    double Fit(double value) const;
    // value moved by steps steps, then fitted.
    double Stepped(double value, int steps) const;
    std::string Format(double value) const;
    // The fitted number text holds, or false.
    bool Read(const std::string& text, double* value) const;
    // Whether a character can be typed into a number of the range: a digit,
    // a minus sign where the limits let the value be negative, and a point
    // where there are decimals.
    bool Takes(char c) const;
};

} // namespace host

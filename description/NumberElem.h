// A number field: a number between two limits, moved by a step and
// answered with a fixed number of decimals. Its limits, step and decimals
// are its own (not the panel's); its divider comes from the panel as a text
// field's does. Values are stored as given: the field brings them into
// shape (limits in either order, a start value outside them brought in).
#pragma once

#include "description/Element.h"

class NumberElem : public Element {
public:
    explicit NumberElem(Element* parent);

    // "init", "min", "max" and "step" are real numbers (read as atof reads
    // them, kept as double), "digits" a whole one; "div" the divider;
    // otherwise the base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    double minValue;  // 0
    double maxValue;  // 100
    double step;      // 1
    int32 digits;     // 0
    double initValue; // 0
    float divider;    // set by the panel that creates the element
};

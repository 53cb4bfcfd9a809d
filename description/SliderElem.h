// An integer slider. Its bounds and start value come from the panel when it
// is created; its own "min" and "max" do not move the start value. No range
// test is made: the values are stored as given.
#pragma once

#include "description/Element.h"

class SliderElem : public Element {
public:
    explicit SliderElem(Element* parent);

    // "init", "min" and "max" set the start value and the bounds; otherwise
    // the base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    int32 minValue;
    int32 maxValue;
    int32 initValue;
};

/*
 * Stores a slider's bounds and start value as whole numbers and leaves other keys to Element.
 */
#include "description/SliderElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"

SliderElem::SliderElem(Element* parent)
    : Element(ELEM_SLIDER, parent),
      minValue(0),
      maxValue(100),
      initValue(50)
{
}

bool SliderElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    switch (getKey(key)) {
        case KEY_INIT:
            // Nothing is clamped: an init of 500 with a max of 100 stays 500, whichever key comes
            // first.
            initValue = integerValue(text);
            return true;
        case KEY_MIN:
            minValue = integerValue(text);
            return true;
        case KEY_MAX:
            maxValue = integerValue(text);
            return true;
        default:
            return Element::AddPair(key, value);
    }
}

/*
 * Converts a number field's settings key by key and leaves unknown keys to Element. No value is
 * compared with another here, so init, min and max may come in any order.
 */
#include "description/NumberElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"

#include <cstdlib>

NumberElem::NumberElem(Element* parent)
    : Element(ELEM_NUMBER, parent),
      minValue(0),
      maxValue(100),
      step(1),
      digits(0),
      initValue(0),
      divider(0.0f)
{
}

bool NumberElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    switch (getKey(key)) {
        case KEY_INIT:
            // atof reads the longest numeric start and gives no warning: "2.5x" gives 2.5 and
            // "abc" gives 0.
            initValue = std::atof(text);
            return true;
        case KEY_MIN:
            minValue = std::atof(text);
            return true;
        case KEY_MAX:
            maxValue = std::atof(text);
            return true;
        case KEY_STEP:
            step = std::atof(text);
            return true;
        case KEY_DIGITS:
            digits = integerValue(text);
            return true;
        case KEY_DIV:
            divider = realValue(text);
            return true;
        default:
            return Element::AddPair(key, value);
    }
}

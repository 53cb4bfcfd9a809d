#include "description/ButtonElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"

ButtonElem::ButtonElem(Element* parent)
    : Element(ELEM_BUTTON, parent),
      pressed(false),
      done(false),
      status(0)
{
}

bool ButtonElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    switch (getKey(key)) {
        case KEY_DONE:
            done = true;
            return true;
        case KEY_STATUS: {
            int32 number = 0;
            const char* text = reinterpret_cast<const char*>(value);
            status = wholeNumber(text, number) && number >= 2 && number <= 125 ? number : 0;
            return true;
        }
        default:
            return Element::AddPair(key, value);
    }
}

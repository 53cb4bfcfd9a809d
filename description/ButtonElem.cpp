/*
 * Picks a button's own keys out of the key and value pairs and hands the others to Element.
 */
#include "description/ButtonElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"
#include "description/Warnings.h"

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
            if (isFalseWord(reinterpret_cast<const char*>(value)))
                warn("done: %s marks the button as done all the same",
                    reinterpret_cast<const char*>(value));
            return true;
        case KEY_STATUS: {
            int32 number = 0;
            const char* text = reinterpret_cast<const char*>(value);
            // The range test runs only once wholeNumber has set number. A huge value is saturated,
            // so it fails the test instead of wrapping into it. 0 marks a refused value, which
            // also replaces a valid status given earlier.
            status = wholeNumber(text, number) && number >= 2 && number <= 125 ? number : 0;
            if (status == 0)
                warn(
                    "status %s is not a whole number from 2 to 125; ignored", quoted(text).c_str());
            return true;
        }
        default:
            return Element::AddPair(key, value);
    }
}

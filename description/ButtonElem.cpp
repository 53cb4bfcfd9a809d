#include "description/ButtonElem.h"

#include "description/Keys.h"

ButtonElem::ButtonElem(Element* parent) : Element(ELEM_BUTTON, parent), pressed(false), done(false)
{
}

bool ButtonElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    if (getKey(key) == KEY_DONE) {
        done = true;
        return true;
    }
    return Element::AddPair(key, value);
}

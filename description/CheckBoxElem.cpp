#include "description/CheckBoxElem.h"

#include "description/Keys.h"

#include <cstring>

CheckBoxElem::CheckBoxElem(Element* parent) : Element(ELEM_CHECKBOX, parent), checked(false)
{
}

bool CheckBoxElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    if (getKey(key) == KEY_INIT) {
        checked = strcmp(reinterpret_cast<const char*>(value), "on") == 0;
        return true;
    }
    return Element::AddPair(key, value);
}

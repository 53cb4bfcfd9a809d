/*
 * Reads a check box's starting state from its pairs and leaves the other keys to Element.
 */
#include "description/CheckBoxElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"
#include "description/Warnings.h"

CheckBoxElem::CheckBoxElem(Element* parent) : Element(ELEM_CHECKBOX, parent), checked(false)
{
}

bool CheckBoxElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    if (getKey(key) == KEY_INIT) {
        const char* text = reinterpret_cast<const char*>(value);
        checked = isTrueWord(text);
        // A value in neither word list, such as "1", draws the warning; "off" leaves the box
        // unchecked quietly.
        if (!checked && !isFalseWord(text))
            warn("%s is not a word for true or false; the box starts unchecked",
                quoted(text).c_str());
        return true;
    }
    return Element::AddPair(key, value);
}

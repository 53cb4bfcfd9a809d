#include "description/CheckBoxElem.h"

#include "description/Keys.h"

#include <string>

namespace {

// ASCII letters only are folded, whatever the locale says of others.
bool isTrueWord(const char* word)
{
    std::string folded(word);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded == "on" || folded == "true" || folded == "yes" || folded == "y";
}

} // namespace

CheckBoxElem::CheckBoxElem(Element* parent) : Element(ELEM_CHECKBOX, parent), checked(false)
{
}

bool CheckBoxElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    if (getKey(key) == KEY_INIT) {
        checked = isTrueWord(reinterpret_cast<const char*>(value));
        return true;
    }
    return Element::AddPair(key, value);
}

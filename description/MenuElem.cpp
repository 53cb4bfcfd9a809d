/*
 * Stores a menu's start item and leaves other keys to Element.
 */
#include "description/MenuElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"

MenuElem::MenuElem(Element* parent) : MenuElem(ELEM_MENU, parent)
{
}

MenuElem::MenuElem(ElemType type, Element* parent) : Element(type, parent), items(20), initIndex(0)
{
}

bool MenuElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    if (getKey(key) == KEY_INIT) {
        // Turns a count from 1 into an index from 0: "3" gives 2 and "0" gives -1. The index is
        // not compared with the number of items here.
        initIndex = saturatedDifference(integerValue(reinterpret_cast<const char*>(value)), 1);
        return true;
    }
    return Element::AddPair(key, value);
}

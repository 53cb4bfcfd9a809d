/*
 * Runs the menu's protected constructor with ELEM_RADIO, inheriting AddPair and items.
 */
#include "description/RadioElem.h"

RadioElem::RadioElem(Element* parent) : MenuElem(ELEM_RADIO, parent)
{
}

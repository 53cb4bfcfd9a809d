/*
 * Tags an Element as ELEM_LABEL and leaves key handling to Element.
 */
#include "description/LabelElem.h"

LabelElem::LabelElem(Element* parent) : Element(ELEM_LABEL, parent)
{
}

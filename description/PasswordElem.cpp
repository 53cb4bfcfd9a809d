/*
 * Runs the text field's protected constructor with ELEM_PASSWORD and inherits its AddPair
 * unchanged.
 */
#include "description/PasswordElem.h"

PasswordElem::PasswordElem(Element* parent) : TextCtrlElem(ELEM_PASSWORD, parent)
{
}

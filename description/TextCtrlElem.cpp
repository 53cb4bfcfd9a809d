/*
 * Holds a text field's initial text and divider, and serves as the base of other field kinds,
 * which pass their own ElemType to the protected constructor.
 */
#include "description/TextCtrlElem.h"

#include "description/Conversions.h"
#include "description/Keys.h"

TextCtrlElem::TextCtrlElem(Element* parent) : TextCtrlElem(ELEM_TEXTCONTROL, parent)
{
}

TextCtrlElem::TextCtrlElem(ElemType type, Element* parent)
    : Element(type, parent),
      initText(nullptr),
      divider(0.0f)
{
}

bool TextCtrlElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    switch (getKey(key)) {
        case KEY_INIT:
            // Keeps the caller's pointer without copying, so the text must live as long as it is
            // read from here.
            initText = text;
            return true;
        case KEY_DIV:
            divider = realValue(text);
            return true;
        default:
            return Element::AddPair(key, value);
    }
}

// A labelled text field.
#pragma once

#include "description/Element.h"

class TextCtrlElem : public Element {
public:
    explicit TextCtrlElem(Element* parent);

    // "init" sets the initial text, "div" the divider; otherwise the base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    const char* initText; // null: an empty field
    float divider;        // set by the panel that creates the element

protected:
    // For the kinds that are a text field with a difference.
    TextCtrlElem(ElemType type, Element* parent);
};

// A static text: the label is the text shown.
#pragma once

#include "description/Element.h"

class LabelElem : public Element {
public:
    explicit LabelElem(Element* parent);
};

// A labelled check box.
#pragma once

#include "description/Element.h"

class CheckBoxElem : public Element {
public:
    explicit CheckBoxElem(Element* parent);

    // "init" checks the box when its value is one of YAML's words for true
    // ("on", "true", "yes", "y", in any case) and leaves it unchecked for
    // anything else; otherwise the base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    bool checked;
};

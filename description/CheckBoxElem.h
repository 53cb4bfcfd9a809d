// A labelled check box.
#pragma once

#include "description/Element.h"

class CheckBoxElem : public Element {
public:
    explicit CheckBoxElem(Element* parent);

    // "init" checks the box when its value is exactly "on"; otherwise the
    // base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    bool checked;
};

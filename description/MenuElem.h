// A pop-up menu of item texts; its label is not shown.
#pragma once

#include "description/Element.h"
#include "host/support/List.h"

class MenuElem : public Element {
public:
    explicit MenuElem(Element* parent);

    // "init" counts items from 1; otherwise the base keys. The items come
    // only from a list value, which the reader appends to items directly.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    BList items;     // const char*, in order
    int32 initIndex; // from 0; the item marked at start

protected:
    // For the kinds that are a choice of items shown otherwise.
    MenuElem(ElemType type, Element* parent);
};

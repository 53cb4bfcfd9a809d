// A choice of items shown as a group: its label, then one radio button per
// item. It takes the keys and the items of a menu, and shows its label.
#pragma once

#include "description/MenuElem.h"

class RadioElem : public MenuElem {
public:
    explicit RadioElem(Element* parent);
};

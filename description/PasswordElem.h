// A text field whose text is a secret: shown masked, never copied out of
// the field. It takes the keys of a text field.
#pragma once

#include "description/TextCtrlElem.h"

class PasswordElem : public TextCtrlElem {
public:
    explicit PasswordElem(Element* parent);
};

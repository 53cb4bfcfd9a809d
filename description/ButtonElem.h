// A push button that writes the panel's result lines when pressed.
#pragma once

#include "description/Element.h"

class ButtonElem : public Element {
public:
    explicit ButtonElem(Element* parent);

    // "done", whatever its value, makes a press end the run; otherwise the
    // base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    bool pressed; // true only while the lines for a press of this button are written
    bool done;
};

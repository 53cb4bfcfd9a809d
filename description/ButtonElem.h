// A push button that writes the panel's result lines when pressed.
#pragma once

#include "description/Element.h"

class ButtonElem : public Element {
public:
    explicit ButtonElem(Element* parent);

    // "done", whatever its value, makes a press end the run; "status", a
    // whole number from 2 to 125 (0 and 1 are the run's own), is the exit
    // status of that end, and any other value leaves it 0; otherwise the
    // base keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    bool pressed; // true only while the lines for a press of this button are written
    bool done;
    int32 status; // the exit status a done press ends the run with; 0: none of its own
};

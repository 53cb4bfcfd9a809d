// A text field for a day, written YYYY-MM-DD, with a button that opens a
// month calendar. Its start is "init": a date, or "today" (the local date
// when the panel opens), which is also the start without "init".
#pragma once

#include "description/TextCtrlElem.h"

#include <string>

class DateElem : public TextCtrlElem {
public:
    explicit DateElem(Element* parent);

    // The start text, with "today" (or no init) made the local date.
    std::string StartText() const;
};

#include "description/DateElem.h"

#include "host/support/CalendarDate.h"

#include <cstring>

DateElem::DateElem(Element* parent) : TextCtrlElem(ELEM_DATE, parent)
{
}

std::string DateElem::StartText() const
{
    if (initText == nullptr || strcmp(initText, "today") == 0)
        return host::CalendarDate::Today().Text();
    // Any other start is shown as written: a date that does not parse is
    // the user's to mend before Done.
    return initText;
}

// The terminal's month calendar: a box below the field (or above it, where
// there is no room) with the month's name, the days of the week from
// Monday, and the month's days in six rows, the chosen one highlighted.
// Left and Right move by a day, Up and Down by a week, Page Up and Page
// Down by a month, Home and End to the month's first and last day; the
// month shown follows. Enter or Space picks the day, Escape closes the box
// and changes nothing.
#pragma once

#include "host/support/CalendarDate.h"
#include "host/tty/Overlay.h"

#include <functional>
#include <string>

namespace host::tty {

class CalendarPopup : public Overlay {
public:
    using Pick = std::function<void(const std::string& date)>;
    // text: the field's text; a date that does not parse opens on today.
    CalendarPopup(const std::string& text, Pick pick);

    void Draw(Canvas& screen, const Cells& anchor) override;
    bool TakeKey(const Key& key) override;

private:
    host::CalendarDate fDay;
    Pick fPick;
};

} // namespace host::tty

// A day of the Gregorian calendar, as a date field holds it: years 1 to
// 9999, written as ISO's YYYY-MM-DD, and the moves of a month calendar
// (by days, weeks and months). Weeks start on Monday, as ISO's do.
#pragma once

#include <cstddef>
#include <string>

namespace host {

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's last

    bool operator==(const CalendarDate& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }
    bool operator!=(const CalendarDate& other) const { return !(*this == other); }

    // The date length bytes of text write, exactly four, two and two
    // digits joined by '-', naming a real day. False, and *date unchanged,
    // for anything else (blanks included).
    static bool Parse(const char* text, size_t length, CalendarDate* date);
    static bool Parse(const std::string& text, CalendarDate* date);
    std::string Text() const; // YYYY-MM-DD

    // The local date now.
    static CalendarDate Today();

    static int DaysInMonth(int year, int month);
    // 0 for Monday to 6 for Sunday.
    int Weekday() const;

    // The day that many days later (earlier when negative), kept in years
    // 1 to 9999.
    CalendarDate AddDays(int days) const;
    // The same day that many months later, or the month's last day when
    // it is shorter: one month after 31 January is 28 or 29 February.
    CalendarDate AddMonths(int months) const;

    // The first day of the date's month, and the Monday on or before it:
    // the top left cell of a month grid six weeks high.
    CalendarDate FirstOfMonth() const;
    CalendarDate GridStart() const;
};

} // namespace host

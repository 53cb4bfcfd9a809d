/*
 * Does calendar arithmetic by turning a date into a count of days since 1970-01-01 and back.
 * AddDays and Weekday work on that count, and GridStart builds on both; AddMonths counts months
 * instead. Parse lets in only real dates, while the arithmetic takes its fields as valid without
 * checking them.
 */
#include "host/support/CalendarDate.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace host {

namespace {

// Days since 1970-01-01 and back, for the proleptic Gregorian calendar: eras
// of 400 years that start on 1 March, so that a leap day ends its year.
long daysFromCivil(int year, int month, int day)
{
    // January and February belong to the year that began the March before.
    year -= month <= 2;
    // Division truncates towards zero; taking off 399 first rounds negative years down, so year -1
    // falls in era -1.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Counts months from March as 0; the fraction gives the days before the month: 31 for April,
    // 61 for May.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate civilFromDays(long days)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing. For the era's last day, 146096, it gives 145999 /
    // 365 = 399, where a plain division would give 400.
    const long yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The inverse of the month formula: day 30 gives 0 (March), day 31 gives 1 (April).
    const long shifted = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    date.month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    date.year = int(yearOfEra + era * 400 + (date.month <= 2));
    return date;
}

const long kFirstDay = daysFromCivil(1, 1, 1);
const long kLastDay = daysFromCivil(9999, 12, 31);

bool digits(const char* text, size_t count, int* value)
{
    *value = 0;
    // *value may be changed even on failure, so Parse reads into locals and fills *date last.
    for (size_t i = 0; i < count; i++) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

bool CalendarDate::Parse(const char* text, size_t length, CalendarDate* date)
{
    if (!text || length != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int year, month, day;
    if (!digits(text, 4, &year) || !digits(text + 5, 2, &month) || !digits(text + 8, 2, &day))
        return false;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    *date = CalendarDate{year, month, day};
    return true;
}

bool CalendarDate::Parse(const std::string& text, CalendarDate* date)
{
    return Parse(text.data(), text.size(), date);
}

std::string CalendarDate::Text() const
{
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

CalendarDate CalendarDate::Today()
{
    time_t now = time(nullptr);
    struct tm local;
    if (!localtime_r(&now, &local))
        return CalendarDate{};
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int CalendarDate::DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int CalendarDate::Weekday() const
{
    // 1970-01-01 was a Thursday.
    long days = daysFromCivil(year, month, day);
    // Day 0 must give 3, Thursday. The added 7 keeps dates before 1970 from going negative: day -1
    // gives 9 % 7 = 2, Wednesday.
    return int(((days % 7) + 7 + 3) % 7);
}

CalendarDate CalendarDate::AddDays(int days) const
{
    long moved = std::clamp(daysFromCivil(year, month, day) + days, kFirstDay, kLastDay);
    return civilFromDays(moved);
}

CalendarDate CalendarDate::AddMonths(int months) const
{
    // Months counted from year 0: one month before January 2024 is 24287, which splits into year
    // 2023 and remainder 11, December.
    long index = long(year) * 12 + (month - 1) + months;
    index = std::clamp(index, 12L * 1, 12L * 9999 + 11);
    CalendarDate date;
    date.year = int(index / 12);
    date.month = int(index % 12) + 1;
    // The original day is not remembered: 31 January plus one month twice ends on 28 or 29 March,
    // plus two months at once on 31 March.
    date.day = std::min(day, DaysInMonth(date.year, date.month));
    return date;
}

CalendarDate CalendarDate::FirstOfMonth() const
{
    return CalendarDate{year, month, 1};
}

CalendarDate CalendarDate::GridStart() const
{
    CalendarDate first = FirstOfMonth();
    return first.AddDays(-first.Weekday());
}

} // namespace host

#include "host/support/CalendarDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using host::CalendarDate;

TEST(CalendarDate, ParsesOnlyARealDayWrittenAsIso)
{
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"2027-01-05", true},
        {"2024-02-29", true},  // a leap year
        {"2000-02-29", true},  // divisible by 400
        {"1900-02-29", false}, // divisible by 100 only
        {"2027-02-29", false},
        {"2027-04-31", false},
        {"2027-13-01", false},
        {"2027-00-10", false},
        {"2027-01-00", false},
        {"0000-01-01", false},
        {"9999-12-31", true},
        {"0001-01-01", true},
        {"2027-1-05", false}, // two digits each
        {"27-01-05", false},
        {"2027/01/05", false},
        {" 2027-01-05", false},
        {"2027-01-05 ", false},
        {"2027-01-0x", false},
        {"+027-01-05", false},
        {"", false},
        {"today", false},
    };
    for (const Case& c : cases) {
        CalendarDate date{1111, 11, 11};
        EXPECT_EQ(CalendarDate::Parse(c.text, &date), c.valid) << c.text;
        if (c.valid)
            EXPECT_EQ(date.Text(), c.text);
        else
            EXPECT_EQ(date, (CalendarDate{1111, 11, 11})) << c.text << ": changed on failure";
    }
    CalendarDate date;
    EXPECT_FALSE(CalendarDate::Parse(nullptr, 10, &date));
    // The length counts, not a NUL: the bytes after ten are not looked at.
    EXPECT_TRUE(CalendarDate::Parse("2027-01-05trailing", 10, &date));
    EXPECT_FALSE(CalendarDate::Parse(std::string("2027-01-05\0", 11), &date));
}

TEST(CalendarDate, MovesByDaysWeeksAndMonths)
{
    struct Case {
        const char* from;
        int days, months;
        const char* to;
    } cases[] = {
        {"2027-01-31", 1, 0, "2027-02-01"},
        {"2027-01-01", -1, 0, "2026-12-31"},
        {"2024-02-28", 1, 0, "2024-02-29"},
        {"2023-02-28", 1, 0, "2023-03-01"},
        {"2027-01-05", 7, 0, "2027-01-12"},
        {"2027-01-05", -7, 0, "2026-12-29"},
        {"2027-01-05", 365, 0, "2028-01-05"},
        {"2027-01-31", 0, 1, "2027-02-28"}, // the month's last day
        {"2024-01-31", 0, 1, "2024-02-29"},
        {"2027-03-31", 0, -1, "2027-02-28"},
        {"2027-12-15", 0, 1, "2028-01-15"},
        {"2027-01-15", 0, -1, "2026-12-15"},
        {"2027-01-15", 0, -25, "2024-12-15"},
        {"0001-01-01", -1, 0, "0001-01-01"}, // kept in the calendar's years
        {"9999-12-31", 1, 0, "9999-12-31"},
        {"0001-01-15", 0, -1, "0001-01-15"},
        {"9999-12-15", 0, 1, "9999-12-15"},
    };
    for (const Case& c : cases) {
        CalendarDate date;
        ASSERT_TRUE(CalendarDate::Parse(c.from, &date)) << c.from;
        EXPECT_EQ(date.AddDays(c.days).AddMonths(c.months).Text(), c.to)
            << c.from << " + " << c.days << " days, " << c.months << " months";
    }
}

TEST(CalendarDate, TheGridStartsOnTheMondayOnOrBeforeTheFirst)
{
    struct Case {
        const char* date;
        int weekday; // of the date itself, Monday 0
        const char* gridStart;
    } cases[] = {
        {"2027-01-01", 4, "2026-12-28"}, // a Friday
        {"2026-06-01", 0, "2026-06-01"}, // a Monday: the first row starts with it
        {"2026-02-15", 6, "2026-01-26"}, // a Sunday; so is 1 February 2026
        {"1970-01-01", 3, "1969-12-29"},
        {"2000-02-29", 1, "2000-01-31"},
    };
    for (const Case& c : cases) {
        CalendarDate date;
        ASSERT_TRUE(CalendarDate::Parse(c.date, &date));
        EXPECT_EQ(date.Weekday(), c.weekday) << c.date;
        EXPECT_EQ(date.GridStart().Text(), c.gridStart) << c.date;
        EXPECT_EQ(date.GridStart().Weekday(), 0);
    }
    // Every day of a long stretch: one more each time, the weekday turning.
    CalendarDate day{1999, 12, 25};
    for (int i = 0; i < 3000; i++) {
        CalendarDate next = day.AddDays(1);
        EXPECT_EQ(next.Weekday(), (day.Weekday() + 1) % 7) << day.Text();
        EXPECT_TRUE(CalendarDate::Parse(next.Text(), &next)) << next.Text();
        day = next;
    }
}

// The date in the zone TZ names, read twice around the clock's reading.
CalendarDate todayIn(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
    return CalendarDate::Today();
}

TEST(CalendarDate, TodayIsTheLocalDate)
{
    const char* was = getenv("TZ");
    std::string saved = was ? was : "";
    time_t now = time(nullptr);
    struct tm utc;
    ASSERT_NE(gmtime_r(&now, &utc), nullptr);
    CalendarDate inUtc = todayIn("UTC0");
    // Fourteen hours east and twelve west of UTC are 26 hours apart: at any
    // moment their dates differ, by one day or two.
    CalendarDate east = todayIn("<+14>-14");
    CalendarDate west = todayIn("<-12>12");
    if (was)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    CalendarDate expected{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
    // The clock may pass midnight between the two readings.
    EXPECT_TRUE(inUtc == expected || inUtc == expected.AddDays(1)) << inUtc.Text();
    EXPECT_TRUE(east == west.AddDays(1) || east == west.AddDays(2))
        << east.Text() << " and " << west.Text();
}

} // namespace

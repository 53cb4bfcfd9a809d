// The number field's rule, as both drivers follow it: limits, step,
// decimals, and what a typed text reads as.
#include "host/driver/NumberRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Builds a rule in one expression so that the tests can keep it const; precision is the number of
// decimals written.
host::NumberRange range(double minValue, double maxValue, double step, int precision)
{
    host::NumberRange r;
    r.minValue = minValue;
    r.maxValue = maxValue;
    r.step = step;
    r.precision = precision;
    return r;
}

TEST(NumberRange, TypedTextsReadAsTheNumberBroughtInAndRounded)
{
    struct Case {
        const char* typed;
        bool reads;
        const char* shown; // the number read, as written
    };
    const host::NumberRange scale = range(-1, 1, 0.25, 2);
    const Case cases[] = {
        {"0.5", true, "0.50"},
        {"-0.333", true, "-0.33"},
        {"-0.004", true, "0.00"}, // no "-0.00"
        {"7", true, "1.00"},      // above the limit
        {"-7", true, "-1.00"},
        {" 0.25 ", true, "0.25"},
        {"", false, ""},
        {"-", false, ""},
        {".", false, ""},
        {"0.5x", false, ""},
        {"nan", false, ""},
        {"inf", true, "1.00"},
    };
    for (const Case& c : cases) {
        // 99 lies outside the range, so it cannot be mistaken for a number read; a refused text
        // must leave it as it is.
        double value = 99;
        EXPECT_EQ(scale.Read(c.typed, &value), c.reads) << '"' << c.typed << '"';
        if (c.reads)
            EXPECT_EQ(scale.Format(value), c.shown) << '"' << c.typed << '"';
        else
            EXPECT_EQ(value, 99) << '"' << c.typed << '"';
    }
}

TEST(NumberRange, StepsStopAtTheLimitsAndRoundToTheDecimals)
{
    const host::NumberRange count = range(1, 5, 1, 0);
    EXPECT_EQ(count.Stepped(4, 1), 5);
    EXPECT_EQ(count.Stepped(5, 1), 5);
    // 1 - 3 would be -2, which is brought back to the minimum.
    EXPECT_EQ(count.Stepped(1, -3), 1);
    EXPECT_EQ(count.Fit(2.6), 3);
    // NaN compares false with both limits, so it needs an answer of its own: the minimum.
    EXPECT_EQ(count.Fit(std::nan("")), 1);
    // A limit with more decimals than are written is not stepped over.
    const host::NumberRange thirds = range(0, 0.335, 0.1, 2);
    // 0.3 + 0.1 passes the limit of 0.335 and is brought back to it. Rounding that to 0.34 would
    // exceed the limit, so the result is 0.33.
    EXPECT_EQ(thirds.Format(thirds.Stepped(0.3, 1)), "0.33");
    const host::NumberRange tenths = range(0, 1, 0.1, 1);
    double value = 0;
    for (int i = 0; i < 3; i++)
        value = tenths.Stepped(value, 1);
    EXPECT_EQ(tenths.Format(value), "0.3"); // not 0.30000000000000004
}

// The minus sign depends on the range reaching below zero and the point on there being decimals.
// Takes judges a single character, so it lets through a "-" or "." that Read refuses when it
// stands alone.
TEST(NumberRange, OnlyWhatCanMakeANumberOfTheRangeIsTyped)
{
    const host::NumberRange whole = range(0, 10, 1, 0);
    const host::NumberRange signedTenths = range(-5, 5, 0.5, 1);
    for (char c : std::string("0123456789"))
        EXPECT_TRUE(whole.Takes(c) && signedTenths.Takes(c)) << c;
    EXPECT_FALSE(whole.Takes('-'));
    EXPECT_FALSE(whole.Takes('.'));
    EXPECT_TRUE(signedTenths.Takes('-'));
    EXPECT_TRUE(signedTenths.Takes('.'));
    for (char c : std::string("+eE ,x"))
        EXPECT_FALSE(signedTenths.Takes(c)) << c;
}

} // namespace

#include "host/support/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct AppendCase {
    const char* start;
    const char* data;
    int32 length;
    std::string expected; // the bytes, NULs included
};

const AppendCase appendCases[] = {
    {"", "abc", 3, "abc"}, {"x", "abcdef", 2, "xab"}, // only the given bytes
    {"", "a\0b", 3, std::string("a\0b", 3)},          // a NUL inside is kept
    {"ab", "\0\0", 2, std::string("ab\0\0", 4)},      // NULs at the end too
    {"ab", "zzz", 0, "ab"}, {"ab", "zzz", -1, "ab"},  // a negative length adds nothing
    {"ab", nullptr, 3, "ab"},
    {"", "\xc3\xa9t\xc3\xa9", 5, "\xc3\xa9t\xc3\xa9"}, // UTF-8: 5 bytes, 3 letters
};

TEST(BString, AppendCopiesExactlyTheGivenBytes)
{
    for (const AppendCase& c : appendCases) {
        BString text(c.start);
        text.Append(c.data, c.length);
        ASSERT_EQ(text.Length(), int32(c.expected.size())) << c.start << "+" << c.length;
        EXPECT_EQ(std::string(text.String(), size_t(text.Length())), c.expected);
        // Whatever it holds, String() ends with a NUL after the bytes.
        EXPECT_EQ(text.String()[text.Length()], '\0');
    }
}

TEST(BString, LengthCountsBytes)
{
    EXPECT_EQ(BString().Length(), 0);
    EXPECT_EQ(BString(nullptr).Length(), 0);
    EXPECT_STREQ(BString(nullptr).String(), "");
    EXPECT_EQ(BString("Gr\xc3\xbc\xc3\x9f"
                      "e")
                  .Length(),
        7);
    EXPECT_EQ(BString("abcdef", 3).Length(), 3);
    EXPECT_EQ(BString("ab", 10).Length(), 2);
    EXPECT_EQ(BString().Size(), 0u);
    EXPECT_EQ(BString("Gr\xc3\xbc\xc3\x9f"
                      "e")
                  .Size(),
        7u);
    BString withNul;
    withNul.Append("a\0b", 3);
    EXPECT_EQ(withNul.Size(), 3u);
}

TEST(BString, StreamOperatorsAppend)
{
    BString text;
    text << "n=" << int32(-42) << ' ' << BString("x");
    EXPECT_STREQ(text.String(), "n=-42 x");
}

TEST(BString, CopiesAreIndependent)
{
    BString a("one");
    BString b(a);
    b << "two";
    EXPECT_STREQ(a.String(), "one");
    EXPECT_STREQ(b.String(), "onetwo");
    a = b;
    EXPECT_TRUE(a == b);
    a = static_cast<const char*>(nullptr);
    EXPECT_TRUE(a == "");
}

// Setting a string from its own bytes must not read freed memory.
TEST(BString, SetToFromItsOwnBytes)
{
    BString text("hello world, long enough to live on the heap");
    text.SetTo(text.String() + 6, 5);
    EXPECT_STREQ(text.String(), "world");
    text.Truncate(2);
    EXPECT_STREQ(text.String(), "wo");
}

} // namespace

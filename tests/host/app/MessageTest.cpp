/*
 * Checks the message container from the outside: values go in through the typed Add calls and come
 * back through the matching Find calls, by field name and index. The tests look at how a
 * four-character code becomes a number, how several values under one name keep their order, and
 * which status a failed lookup returns. The later ones check ownership: a copy shares nothing with
 * its source, and a text pointer handed out outlasts further adds to its field.
 */
#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/Point.h"
#include "host/storage/Entry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BMessage, FourCharacterCodes)
{
    // The first character lands in the highest byte: '_' is 0x5F, 'Q' 0x51, 'R' 0x52, which gives
    // 0x5F515251.
    EXPECT_EQ(B_QUIT_REQUESTED, 0x5F515251u);
    EXPECT_EQ(B_SIMPLE_DATA, 0x44415441u);
    EXPECT_EQ(fourCC("_QRQ"), B_QUIT_REQUESTED);
    EXPECT_EQ(fourCC("okbt"), 0x6F6B6274u);
    EXPECT_EQ(BMessage(fourCC("usbt")).what, 0x75736274u);
}

TEST(BMessage, NamedFieldsKeepTheirValuesInOrder)
{
    int x;
    entry_ref first("/tmp", "a b"), second("/tmp", "\xc3\xa9");
    BMessage message(fourCC("test"));
    ASSERT_EQ(message.AddPointer("widget", &x), B_OK);
    ASSERT_EQ(message.AddRef("refs", &first), B_OK);
    ASSERT_EQ(message.AddRef("refs", &second), B_OK);
    ASSERT_EQ(message.AddInt32("n", -5), B_OK);
    ASSERT_EQ(message.AddString("s", "one"), B_OK);
    ASSERT_EQ(message.AddString("s", "two"), B_OK);
    ASSERT_EQ(message.AddFloat("f", 0.5f), B_OK);
    ASSERT_EQ(message.AddBool("b", true), B_OK);
    ASSERT_EQ(message.AddPoint("p", BPoint(3, 4)), B_OK);

    void* pointer = nullptr;
    EXPECT_EQ(message.FindPointer("widget", &pointer), B_OK);
    EXPECT_EQ(pointer, &x);
    entry_ref ref;
    EXPECT_EQ(message.FindRef("refs", &ref), B_OK); // entry 0
    EXPECT_EQ(ref, first);
    EXPECT_EQ(message.FindRef("refs", 1, &ref), B_OK);
    EXPECT_EQ(ref, second);
    int32 n = 0;
    EXPECT_EQ(message.FindInt32("n", &n), B_OK);
    EXPECT_EQ(n, -5);
    const char* text = nullptr;
    EXPECT_EQ(message.FindString("s", 1, &text), B_OK);
    EXPECT_STREQ(text, "two");
    float f = 0;
    bool b = false;
    BPoint p;
    EXPECT_EQ(message.FindFloat("f", &f), B_OK);
    EXPECT_EQ(message.FindBool("b", &b), B_OK);
    EXPECT_EQ(message.FindPoint("p", &p), B_OK);
    EXPECT_EQ(f, 0.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(p, BPoint(3, 4));

    uint32 type = 0;
    int32 count = 0;
    EXPECT_TRUE(message.GetInfo("refs", &type, &count));
    EXPECT_EQ(type, B_REF_TYPE);
    EXPECT_EQ(count, 2);
    // Names are counted, not values: nine values were added, but "refs" and "s" hold two each
    // under one name.
    EXPECT_EQ(message.CountNames(), 7);
}

TEST(BMessage, FailedLookupsLeaveTheOutputAlone)
{
    BMessage message;
    message.AddInt32("n", 1);
    entry_ref stored("/", "x");
    message.AddRef("refs", &stored);
    // These starting values differ from what the message stores (1 and "/", "x"), so a failing
    // Find that wrote to its output would show up in the checks at the end.
    int32 n = 99;
    void* pointer = &n;
    entry_ref ref("/keep", "me");
    // The calls run while the array is being initialised, so all lookups are over before the loop
    // compares the first status.
    struct Case {
        status_t got;
        status_t expected;
    } cases[] = {
        {message.FindInt32("missing", &n), B_NAME_NOT_FOUND},
        {message.FindPointer("n", &pointer), B_BAD_TYPE},
        {message.FindInt32("n", 1, &n), B_BAD_INDEX}, {message.FindInt32("n", -1, &n), B_BAD_INDEX},
        {message.FindRef("refs", 1, &ref), B_BAD_INDEX}, {message.FindRef("n", &ref), B_BAD_TYPE},
        {message.AddPointer("n", &n), B_BAD_TYPE}, // a field keeps its type
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(n, 99);
    EXPECT_EQ(pointer, &n);
    EXPECT_EQ(ref, entry_ref("/keep", "me"));
}

TEST(BMessage, CopiesAreDeepAndIndependent)
{
    BMessage original(fourCC("orig"));
    original.AddString("s", "kept");
    original.SetDropped(true, 10, 20);
    BMessage copy(original);
    original.RemoveName("s");
    original.AddString("s", "changed");
    original.what = 0;
    const char* text = nullptr;
    ASSERT_EQ(copy.FindString("s", &text), B_OK);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(copy.what, uint32(fourCC("orig")));
    EXPECT_TRUE(copy.WasDropped());
    EXPECT_EQ(copy.DropPoint(), BPoint(10, 20));

    BMessage assigned;
    assigned = copy;
    // Emptying the source after the assignment shows that assignment, like the copy constructor,
    // gives the target fields of its own.
    copy.MakeEmpty();
    EXPECT_TRUE(assigned.HasField("s"));
    EXPECT_FALSE(copy.HasField("s"));
    EXPECT_FALSE(BMessage().WasDropped());
}

// A text handed out stays valid while more values join its field.
TEST(BMessage, FoundTextsSurviveLaterAdds)
{
    BMessage message;
    message.AddString("s", "first");
    const char* first = nullptr;
    ASSERT_EQ(message.FindString("s", &first), B_OK);
    // If the texts moved when their field's storage grew, the pointer taken above would dangle; a
    // hundred adds give that growth ample chance to happen.
    for (int i = 0; i < 100; i++)
        message.AddString("s", "more");
    EXPECT_STREQ(first, "first");
}

} // namespace

/*
 * Checks a list of untyped pointers that keeps their order and grows as needed. Each test builds
 * its own lists, mostly from the addresses of three shared ints whose values are never read. A
 * lookup or removal that finds nothing must answer with null, false or -1.
 */
#include "host/support/List.h"

#include <gtest/gtest.h>

namespace {

int a, b, c;

TEST(BList, DefaultBlockSizeIsTwenty)
{
    EXPECT_EQ(BList().BlockSize(), 20);
    EXPECT_EQ(BList(5).BlockSize(), 5);
}

TEST(BList, AppendsInOrderAndGivesNonePastTheEnd)
{
    BList list;
    EXPECT_EQ(list.ItemAt(0), nullptr);
    EXPECT_TRUE(list.AddItem(&a));
    EXPECT_TRUE(list.AddItem(&b));
    EXPECT_TRUE(list.AddItem(&c));
    ASSERT_EQ(list.CountItems(), 3);
    void** items = static_cast<void**>(list.Items());
    const void* expected[] = {&a, &b, &c};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(list.ItemAt(i), expected[i]);
        EXPECT_EQ(items[i], expected[i]);
    }
    struct {
        int index;
    } pastTheEnd[] = {{3}, {4}, {-1}, {1000000}};
    for (auto probe : pastTheEnd)
        EXPECT_EQ(list.ItemAt(probe.index), nullptr) << probe.index;
}

TEST(BList, GrowsPastManyBlocks)
{
    // Blocks of two make 1000 items outgrow the storage again and again, so pointers lost while
    // growing would show.
    BList list(2);
    int values[1000];
    for (int& value : values)
        list.AddItem(&value);
    ASSERT_EQ(list.CountItems(), 1000);
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(list.ItemAt(i), &values[i]);
}

TEST(BList, CopyHasTheSamePointersAndIsIndependent)
{
    BList list;
    list.AddItem(&a);
    list.AddItem(&b);
    BList copy(list);
    ASSERT_EQ(copy.CountItems(), 2);
    EXPECT_EQ(copy.ItemAt(0), &a);
    EXPECT_EQ(copy.ItemAt(1), &b);
    copy.AddItem(&c);
    // The cast selects removal by index; the overload taking a pointer removes by value.
    list.RemoveItem(int32(0));
    EXPECT_EQ(list.CountItems(), 1);
    EXPECT_EQ(copy.CountItems(), 3);
    EXPECT_EQ(copy.ItemAt(0), &a);
}

// The list never owns what it points to: emptying or destroying it leaves
// the items alone (a heap item outlives the list and is deleted here).
TEST(BList, DoesNotOwnItsItems)
{
    int* item = new int(7);
    {
        BList list;
        list.AddItem(item);
        list.MakeEmpty();
        // Added again so that the destructor, too, runs on a list that holds the item.
        list.AddItem(item);
    }
    EXPECT_EQ(*item, 7);
    delete item;
}

TEST(BList, InsertsRemovesAndFinds)
{
    BList list;
    list.AddItem(&a);
    list.AddItem(&c);
    EXPECT_TRUE(list.AddItem(&b, 1));
    // With a, b, c in place, 3 would append; 4 would leave a gap.
    EXPECT_FALSE(list.AddItem(&b, 4));
    EXPECT_FALSE(list.AddItem(&b, -1));
    EXPECT_EQ(list.IndexOf(&b), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.RemoveItem(int32(5)), nullptr);
    EXPECT_TRUE(list.RemoveItem(&a));
    EXPECT_FALSE(list.RemoveItem(&a));
    EXPECT_EQ(list.FirstItem(), &b);
    EXPECT_EQ(list.LastItem(), &c);
}

} // namespace

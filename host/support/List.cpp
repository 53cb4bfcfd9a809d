/*
 * Keeps untyped pointers in order in a std::vector and answers a bad index or an absent item with
 * false, null or -1. The range check in ItemAt also serves FirstItem and LastItem, and the search
 * in IndexOf serves HasItem and removal by pointer.
 */
#include "host/support/List.h"

BList::BList(int32 blockSize) : fBlockSize(blockSize > 0 ? blockSize : 20)
{
}

BList::BList(const BList& other) = default;
BList& BList::operator=(const BList& other) = default;
BList::~BList() = default;

bool BList::AddItem(void* item)
{
    fItems.push_back(item);
    return true;
}

bool BList::AddItem(void* item, int32 index)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    return true;
}

bool BList::RemoveItem(void* item)
{
    int32 index = IndexOf(item);
    if (index < 0)
        return false;
    // Later items move down one index, so a forward loop that removes must not step on.
    fItems.erase(fItems.begin() + index);
    return true;
}

void* BList::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    void* item = fItems[index];
    fItems.erase(fItems.begin() + index);
    return item;
}

void BList::MakeEmpty()
{
    fItems.clear();
}

void* BList::ItemAt(int32 index) const
{
    // A stored null looks the same as a bad index; CountItems tells them apart.
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[index];
}

void* BList::FirstItem() const
{
    return ItemAt(0);
}

void* BList::LastItem() const
{
    // For an empty list the index is -1, which ItemAt answers with null.
    return ItemAt(CountItems() - 1);
}

int32 BList::IndexOf(void* item) const
{
    for (size_t i = 0; i < fItems.size(); i++) {
        if (fItems[i] == item)
            return int32(i);
    }
    return -1;
}

bool BList::HasItem(void* item) const
{
    return IndexOf(item) >= 0;
}

int32 BList::CountItems() const
{
    return int32(fItems.size());
}

bool BList::IsEmpty() const
{
    return fItems.empty();
}

// The array is the vector's own storage, so adding items may invalidate the pointer. For an empty
// list it is the shared constant kNoItems, which must not be written to.
void* BList::Items() const
{
    // An empty list still gives a usable (if empty) array rather than null.
    return const_cast<void**>(fItems.empty() ? &kNoItems : fItems.data());
}

void* const BList::kNoItems = nullptr;

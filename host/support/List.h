// An ordered list of untyped pointers. The list never owns its items: it
// neither copies nor deletes what they point to.
#pragma once

#include "host/support/SupportDefs.h"

#include <vector>

class BList {
public:
    // The block size is kept for callers that ask for it; storage grows
    // geometrically whatever it is, so appending stays cheap for long lists.
    explicit BList(int32 blockSize = 20);
    BList(const BList& other); // copies the pointers, not the items
    BList& operator=(const BList& other);
    virtual ~BList();

    bool AddItem(void* item);              // appends
    bool AddItem(void* item, int32 index); // inserts before index (0..count)
    bool RemoveItem(void* item);           // the first occurrence
    void* RemoveItem(int32 index);         // null for an index out of range
    void MakeEmpty();

    void* ItemAt(int32 index) const; // null for an index out of range
    void* FirstItem() const;
    void* LastItem() const;
    int32 IndexOf(void* item) const; // -1 when absent
    bool HasItem(void* item) const;
    int32 CountItems() const;
    bool IsEmpty() const;
    void* Items() const; // the array of item pointers, in order

    int32 BlockSize() const { return fBlockSize; }

private:
    static void* const kNoItems;
    std::vector<void*> fItems;
    int32 fBlockSize;
};

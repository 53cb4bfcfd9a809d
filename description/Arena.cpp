#include "description/Arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Blocks start small, so that a panel of a few controls takes little, and
// grow with what has been taken up to huge pages, which the kernel can
// give a large directive's arena in one fault each instead of one per
// small page.
const size_t kFirstBlock = size_t(64) << 10;
const size_t kLargestBlock = size_t(2) << 20;

struct Block {
    void* start;
    bool huge; // aligned for huge pages, and freed as such
};

// The blocks, kept for the run (see the header).
std::vector<Block>& blocks()
{
    static std::vector<Block>* kept = new std::vector<Block>;
    return *kept;
}

void* newBlock(size_t length, bool huge)
{
    void* block
        = huge ? ::operator new(length, std::align_val_t(kLargestBlock)) : ::operator new(length);
    if (huge)
        madvise(block, length, MADV_HUGEPAGE);
    blocks().push_back({block, huge});
    return block;
}

} // namespace

void* Arena::Take(size_t size)
{
    return take(size, alignof(std::max_align_t));
}

void* Arena::take(size_t size, size_t align)
{
    size_t skip = size_t(-reinterpret_cast<uintptr_t>(fNext)) & (align - 1);
    if (skip + size > fLeft) {
        skip = 0;
        size_t length = fTaken < kFirstBlock ? kFirstBlock : std::min(fTaken, kLargestBlock);
        if (size > length / 4) {
            // A large request gets a block of its own; the current block
            // stays in use for the small ones after it.
            return newBlock(size, false);
        }
        fNext = static_cast<char*>(newBlock(length, length == kLargestBlock));
        fLeft = length;
        fTaken += length;
    }
    void* taken = fNext + skip;
    fNext += skip + size;
    fLeft -= skip + size;
    return taken;
}

const unsigned char* Arena::Keep(const unsigned char* text, size_t length)
{
    unsigned char* copy = static_cast<unsigned char*>(take(length + 1, 1));
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void Arena::Release()
{
    for (const Block& block : blocks()) {
        if (block.huge)
            ::operator delete(block.start, std::align_val_t(kLargestBlock));
        else
            ::operator delete(block.start);
    }
    blocks().clear();
    fNext = nullptr;
    fLeft = 0;
    fTaken = 0;
}

Arena& Arena::Directive()
{
    static Arena* arena = new Arena;
    return *arena;
}

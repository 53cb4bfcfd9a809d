// Memory for what the reader makes and keeps for the rest of the run (the
// scalars' texts, the elements), taken in large blocks and handed out in
// order, with nothing given back before the process ends: a directive of
// many small texts and elements then costs neither a malloc nor an
// allocator's header for each of them. The blocks stay reachable from the
// arena until the very end.
#pragma once

#include <cstddef>

class Arena {
public:
    // Room for `size` bytes aligned for any object; never null (an
    // allocation that fails ends the process, as new does).
    void* Take(size_t size);

    // A copy of the `length` bytes of text with a NUL after them.
    const unsigned char* Keep(const unsigned char* text, size_t length);

    // Gives every block back, and with them everything taken so far: for a
    // process that reads directive after directive and drops each tree
    // (the fuzzer), never while anything taken is in use.
    void Release();

    // The reader's one arena.
    static Arena& Directive();

private:
    void* take(size_t size, size_t align);

    char* fNext = nullptr;
    size_t fLeft = 0;
    size_t fTaken = 0; // the size of every block so far
};

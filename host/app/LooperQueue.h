// The inside of a looper, shared by the host's own loopers (the application,
// the windows) and their threads; not for the system's code.
//
// The queue has its own small mutex, taken only for a moment by whoever
// posts or takes an entry, so posting never waits for the looper's lock nor
// for a dispatch in progress. The looper lock is separate and recursive.
#pragma once

#include "host/app/AppDefs.h"
#include "host/app/Message.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class BHandler;

namespace host {

// The host's own messages between the application and its windows.
enum : uint32 {
    QUIT_QUERY = fourCC("_QQY"),   // the application asks a window to quit
    QUIT_REFUSED = fourCC("_QRF"), // a window answered no
};

// A message for a handler of the looper, or a piece of work for its thread.
struct LooperEntry {
    std::unique_ptr<BMessage> message;
    BHandler* target = nullptr;
    std::function<void()> work;
};

struct LooperQueue {
    // Appends entry unless the queue is closed; then calls onPost. False
    // (and the entry dropped) when closed.
    bool Push(LooperEntry&& entry);
    // Waits for the next entry; false once the queue is closed. The entry
    // taken counts as in hand until Handled.
    bool Wait(LooperEntry* entry);
    void Handled();
    // Nothing queued, nothing in hand, and not closed: the looper has done
    // all it was asked.
    bool IsSettled();
    // Takes the next entry if there is one.
    bool TryTake(LooperEntry* entry);
    // Takes no more entries and drops those still queued.
    void Close();
    bool IsClosed();

    // Called after every successful Push, outside the queue's mutex: wakes
    // a thread that does not wait on `ready` (the native loop).
    std::function<void()> onPost;

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<LooperEntry> entries;
    bool closed = false;
    bool inHand = false;

    // The looper lock. `depth` is touched only by the thread that holds it.
    std::recursive_mutex lock;
    std::atomic<std::thread::id> owner{};
    int depth = 0;

    // The thread that serves the queue; none until one starts.
    std::atomic<std::thread::id> servingThread{};
};

} // namespace host

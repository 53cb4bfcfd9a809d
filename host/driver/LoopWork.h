// Work handed to the loop's thread from other threads, kept in the order it
// was handed over. The driver base keeps the one queue (Driver.h): drivers
// differ only in how they wake their loop for it.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace host {

class LoopWork {
public:
    void Add(std::function<void()> work);
    // Runs the queued work, and whatever the work itself queues, until none
    // is left; the lock is not held while a piece runs.
    void RunAll();

private:
    std::mutex fMutex;
    std::deque<std::function<void()>> fPending;
};

} // namespace host

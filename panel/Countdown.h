// The wait of a panel with a timeout: a thread of its own posts `tick` to
// the window at each whole second of the wait and `end` once it is over.
// Nothing the user does moves the end: it is fixed when the count starts.
// The window's thread reads the seconds left from the same steady clock.
#pragma once

#include "host/support/SupportDefs.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class BLooper;

class Countdown {
public:
    // Starts counting at once; target must outlive the countdown.
    Countdown(BLooper* target, int32 seconds, uint32 tick, uint32 end);
    // Stops the thread and waits for it; nothing is posted afterwards.
    ~Countdown();
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // The whole seconds left, rounded up; 0 once the end has come.
    int32 SecondsLeft() const;

private:
    void run();

    BLooper* fTarget;
    uint32 fTick;
    uint32 fEnd;
    std::chrono::steady_clock::time_point fDeadline;
    std::mutex fMutex;
    std::condition_variable fStop;
    bool fStopping = false;
    std::thread fThread;
};

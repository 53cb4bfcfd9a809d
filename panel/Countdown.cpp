/*
 * One thread sleeps until the next whole second before a fixed deadline, posts a message and works
 * out the next wait from the clock again, so late wake-ups do not add up.
 */
#include "panel/Countdown.h"

#include "host/app/Looper.h"

Countdown::Countdown(BLooper* target, int32 seconds, uint32 tick, uint32 end)
    : fTarget(target),
      fTick(tick),
      fEnd(end),
      fDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(seconds))
{
    fThread = std::thread([this] { run(); });
}

Countdown::~Countdown()
{
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Set under the mutex, so the thread cannot check the flag and then miss the wake-up.
        fStopping = true;
    }
    fStop.notify_all();
    fThread.join();
}

int32 Countdown::SecondsLeft() const
{
    auto left = fDeadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    // Rounded up, so the count shows the whole seconds still to come.
    return int32(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void Countdown::run()
{
    std::unique_lock<std::mutex> lock(fMutex);
    for (;;) {
        // With 2.4 s left this gives 3, so the wait ends 2 s before the deadline, 0.4 s from now.
        int32 left = SecondsLeft();
        // The next whole second of the wait, or its end.
        auto next = fDeadline - std::chrono::seconds(left > 0 ? left - 1 : 0);
        if (fStop.wait_until(lock, next, [this] { return fStopping; }))
            return;
        if (std::chrono::steady_clock::now() >= fDeadline) {
            fTarget->PostMessage(fEnd);
            return;
        }
        fTarget->PostMessage(fTick);
    }
}

// A message queue served by one thread. PostMessage copies the message,
// returns at once, keeps order and may be called from any thread; the
// looper's thread delivers each message in turn with the looper locked.
#pragma once

#include "host/app/Handler.h"
#include "host/support/SupportDefs.h"

#include <memory>

class BMessage;

namespace host {
struct LooperQueue;
}

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = nullptr);
    ~BLooper() override;

    // B_OK, or B_ERROR once the looper has stopped taking messages. The
    // message stays the caller's. Without a target it goes to the looper
    // itself, whatever handler it was last delivered to; a target must be a
    // handler of this looper, else B_BAD_VALUE.
    status_t PostMessage(uint32 what);
    status_t PostMessage(BMessage* message);
    status_t PostMessage(BMessage* message, BHandler* target);

    // The hook for B_QUIT_REQUESTED: true lets the looper quit.
    virtual bool QuitRequested();

    // Delivers a message to its target handler; B_QUIT_REQUESTED goes to
    // QuitRequested. Runs in the looper's thread with the looper locked.
    virtual void DispatchMessage(BMessage* message, BHandler* target);

    // A recursive lock: the looper's thread holds it while it dispatches.
    // Any thread may lock any looper, a hook another looper among them:
    // while Lock waits for another thread to let go, the caller's holds on
    // the native lock are let go, and taken again before it returns. (Two
    // loopers that lock each other at once still wait for ever, as any two
    // locks taken in opposite orders do.)
    bool Lock();
    void Unlock();
    bool IsLocked() const; // held by the calling thread

    // True in the thread that serves this looper's queue.
    bool IsLooperThread() const;

protected:
    host::LooperQueue& Queue() const { return *fQueue; }

private:
    std::unique_ptr<host::LooperQueue> fQueue;
};

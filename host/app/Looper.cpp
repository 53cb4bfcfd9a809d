#include "host/app/Looper.h"

#include "host/app/AppDefs.h"
#include "host/app/LooperQueue.h"
#include "host/app/Message.h"
#include "host/driver/Loop.h"

namespace host {

bool LooperQueue::Push(LooperEntry&& entry)
{
    // Once the entry is in, its looper may handle it, quit and be deleted at
    // any moment: nothing of the queue is touched after the mutex is let go.
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (closed)
            return false;
        entries.push_back(std::move(entry));
        ready.notify_one();
        wake = onPost;
    }
    if (wake)
        wake();
    return true;
}

bool LooperQueue::Wait(LooperEntry* entry)
{
    std::unique_lock<std::mutex> guard(mutex);
    ready.wait(guard, [this] { return closed || !entries.empty(); });
    if (closed)
        return false;
    *entry = std::move(entries.front());
    entries.pop_front();
    inHand = true;
    return true;
}

void LooperQueue::Handled()
{
    std::lock_guard<std::mutex> guard(mutex);
    inHand = false;
}

bool LooperQueue::IsSettled()
{
    std::lock_guard<std::mutex> guard(mutex);
    return !closed && !inHand && entries.empty();
}

bool LooperQueue::TryTake(LooperEntry* entry)
{
    std::lock_guard<std::mutex> guard(mutex);
    if (closed || entries.empty())
        return false;
    *entry = std::move(entries.front());
    entries.pop_front();
    return true;
}

void LooperQueue::Close()
{
    // The dropped entries die outside the mutex: a closure's captures may
    // have destructors of their own. The waiting thread is woken while the
    // mutex is held, as it may delete the queue as soon as it runs.
    std::deque<LooperEntry> dropped;
    {
        std::lock_guard<std::mutex> guard(mutex);
        closed = true;
        dropped.swap(entries);
        ready.notify_all();
    }
}

bool LooperQueue::IsClosed()
{
    std::lock_guard<std::mutex> guard(mutex);
    return closed;
}

} // namespace host

BLooper::BLooper(const char* name) : BHandler(name), fQueue(std::make_unique<host::LooperQueue>())
{
    SetLooper(this);
}

BLooper::~BLooper()
{
    fQueue->Close();
}

status_t BLooper::PostMessage(uint32 what)
{
    BMessage message(what);
    return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message)
{
    // The message goes to this looper, whichever handler it was delivered to
    // before: a hook that passes on the message it got names a new looper.
    return PostMessage(message, nullptr);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* target)
{
    if (!message)
        return B_BAD_VALUE;
    // A handler of another looper runs on that looper's thread only.
    if (target && target->Looper() != this)
        return B_BAD_VALUE;
    host::LooperEntry entry;
    entry.message = std::make_unique<BMessage>(*message);
    entry.message->SetTarget(target);
    entry.target = target;
    return fQueue->Push(std::move(entry)) ? B_OK : B_ERROR;
}

bool BLooper::QuitRequested()
{
    return true;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* target)
{
    if (!target)
        target = this;
    if (message->what == B_QUIT_REQUESTED && target == this) {
        if (QuitRequested())
            fQueue->Close();
        return;
    }
    target->MessageReceived(message);
}

bool BLooper::Lock()
{
    if (!fQueue->lock.try_lock()) {
        // The holder may need the native lock before it lets go of this one
        // (a window's thread takes its own lock, then the native lock): a
        // thread must never wait here holding the native lock, or both
        // would wait for ever. It is held again once the looper is had.
        host::NativeUnlock unlocked;
        fQueue->lock.lock();
    }
    fQueue->owner = std::this_thread::get_id();
    fQueue->depth++;
    return true;
}

void BLooper::Unlock()
{
    if (!IsLocked())
        return;
    if (--fQueue->depth == 0)
        fQueue->owner = std::thread::id();
    fQueue->lock.unlock();
}

bool BLooper::IsLocked() const
{
    return fQueue->owner.load() == std::this_thread::get_id();
}

bool BLooper::IsLooperThread() const
{
    return fQueue->servingThread.load() == std::this_thread::get_id();
}

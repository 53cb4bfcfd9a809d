// The kits' side of the loop and the lock: each call goes to the driver in
// use. The holds on the native lock are counted here, per thread, so that
// NativeUnlock can let go of all of them whichever driver runs.
#include "host/driver/Loop.h"

#include "host/driver/Driver.h"

#include <atomic>
#include <cassert>
#include <thread>

namespace host {

namespace {

std::atomic<std::thread::id> loopThread{};

// The calling thread's holds on the native lock.
thread_local int nativeDepth = 0;

} // namespace

void lockNative()
{
    driver().LockNative();
    nativeDepth++;
}

void unlockNative()
{
    assert(nativeDepth > 0 && "the native lock let go by a thread that does not hold it");
    nativeDepth--;
    driver().UnlockNative();
}

int nativeHolds()
{
    return nativeDepth;
}

NativeUnlock::NativeUnlock() : fHeld(nativeDepth)
{
    for (int i = 0; i < fHeld; i++)
        unlockNative();
}

NativeUnlock::~NativeUnlock()
{
    for (int i = 0; i < fHeld; i++)
        lockNative();
}

void wakeLoop()
{
    driver().WakeLoop();
}

bool onLoopThread()
{
    return loopThread.load() == std::this_thread::get_id();
}

void setLoopThread()
{
    loopThread = std::this_thread::get_id();
}

void clearLoopThread()
{
    loopThread = std::thread::id();
}

void runOnLoopThread(std::function<void()> work)
{
    driver().RunOnLoopThread(std::move(work));
}

void runPendingLoopWork()
{
    driver().RunPendingLoopWork();
}

void waitForEvents()
{
    driver().WaitForEvents();
}

void flushNative()
{
    driver().Flush();
}

void openDisplay()
{
    driver().OpenDisplay();
}

void installFatalHandler()
{
    driver().InstallFatalHandler();
}

int nativeWarningCount()
{
    return driver().WarningCount();
}

} // namespace host

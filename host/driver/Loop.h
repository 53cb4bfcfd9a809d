// The event loop and the one lock that guards everything native, as the
// kits use them; the driver in use (host/driver/Driver.h) runs both. The
// application's thread runs the loop; other threads take the lock around
// each access to a peer and wake the loop afterwards so it repaints. Native
// windows are created, shown, hidden and deleted on the loop's thread only.
//
// The loop's thread holds the lock all the time except while it waits for
// events, so work that runs there (native callbacks, runOnLoopThread) already
// holds it. Such work must never wait for another thread, and must not take
// the lock a second time around anything that runs a nested event loop (a
// pop-up menu): the nested wait would then not release it.
//
// A looper's lock comes before the native lock: a thread may wait for the
// native lock while it holds loopers, never for a looper while it holds the
// native lock (BLooper::Lock lets go of it for the wait).
#pragma once

#include <functional>

namespace host {

// The loop's lock (recursive). Window threads hold it while they dispatch.
// The first use may set the driver up, without opening the display. Take
// it through the guards below, never by hand: they count the calling
// thread's holds.
void lockNative();
void unlockNative();
// How often the calling thread holds the native lock.
int nativeHolds();

// Holds the native lock for a scope: released on every way out, also on a
// throw.
class NativeLock {
public:
    NativeLock() { lockNative(); }
    ~NativeLock() { unlockNative(); }
    NativeLock(const NativeLock&) = delete;
    NativeLock& operator=(const NativeLock&) = delete;
};

// Lets go of every hold the calling thread has on the native lock for a
// scope, and takes them all again at its end (nothing when it holds none):
// for a wait on another thread that may need the lock to finish.
class NativeUnlock {
public:
    NativeUnlock();
    ~NativeUnlock();
    NativeUnlock(const NativeUnlock&) = delete;
    NativeUnlock& operator=(const NativeUnlock&) = delete;

private:
    int fHeld;
};

// Wakes the loop (after a widget changed, or a message was queued for it).
void wakeLoop();

// True on the thread that runs the loop.
bool onLoopThread();
void setLoopThread();   // called by BApplication::Run
void clearLoopThread(); // called when Run ends

// Runs work on the loop's thread under the lock: at once when called there,
// else at the loop's next turn. Never waits for the work.
void runOnLoopThread(std::function<void()> work);

// Runs the work queued by runOnLoopThread; called by the loop itself.
void runPendingLoopWork();

// Waits until an event arrives or the loop is woken, then handles what came;
// called by the loop with the lock held once.
void waitForEvents();

// Sends what is buffered for the display (when it is open), so that steps
// taken after the loop's last turn (deleted windows) reach the server.
void flushNative();

// Opens the display on first need, and waits for the font configuration
// that prepareStart began to read. With no display it prints one line
// naming the display to standard error and ends the process with status 1.
void openDisplay();

// Installs the fatal-error handler; idempotent.
void installFatalHandler();

// The number of warnings the native side reported (X protocol errors among
// them) since the process started; each is also printed on standard error.
int nativeWarningCount();

} // namespace host

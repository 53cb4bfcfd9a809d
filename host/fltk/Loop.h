// The native event loop and the one lock that guards every native widget.
// The application's thread runs the loop; other threads take the lock around
// each widget access and wake the loop afterwards so it repaints. Native
// windows are created, shown, hidden and deleted on the loop's thread only.
#pragma once

#include <functional>

namespace host {

// The loop's lock (recursive). Window threads hold it while they dispatch.
void lockNative();
void unlockNative();

// Wakes the loop (after a widget changed, or a message was queued for it).
void wakeLoop();

// True on the thread that runs the loop.
bool onLoopThread();
void setLoopThread();          // called by BApplication::Run

// Runs work on the loop's thread under the lock: at once when called there,
// else at the loop's next turn. Never waits for the work.
void runOnLoopThread(std::function<void()> work);

// Opens the display on first need. With no display it prints one line naming
// the display to standard error and ends the process with status 1.
void openDisplay();

// Installs the fatal-error handler; idempotent.
void installFatalHandler();

} // namespace host

class BWindow;

namespace host {

// Queues work for the window's thread, which runs it with the window locked
// (and so under the native lock). Work for a window that is closing is
// dropped. Used by native callbacks to reach the system's hooks.
void runInWindow(BWindow* window, std::function<void()> work);

} // namespace host

// The one application object of a test process, run in one of two ways.
//
// Per test, runApplication: the application runs on the test's thread; the
// set-up runs in ReadyToRun on the application's thread (the loop's
// thread), the test's driver on a thread of its own that plays the user.
// When the driver is done the application quits, unless it ended by itself
// before; it returns only once Run has returned and the driver has ended.
//
// For the whole test program, AppEnvironment: one application whose loop
// runs on a thread of its own from before the first test to after the
// last, for tests that make and show windows from the test's thread.
//
// Every wait has a generous deadline; nothing sleeps for a fixed time.
#pragma once

#include "host/app/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

// A value that one thread sets, as often as it likes, and another waits for.
template<typename T>
class Latch {
public:
    void Set(const T& value)
    {
        std::lock_guard<std::mutex> guard(fMutex);
        fValue = value;
        fCount++;
        fChanged.notify_all();
    }

    // Waits until the value was set at least `count` times in all.
    bool Wait(double seconds = 10, int count = 1)
    {
        std::unique_lock<std::mutex> guard(fMutex);
        return fChanged.wait_for(
            guard, std::chrono::duration<double>(seconds), [&] { return fCount >= count; });
    }

    T Value()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fValue;
    }

    int Count()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fCount;
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    T fValue{};
    int fCount = 0;
};

class TestApplication : public BApplication {
public:
    TestApplication();

    std::function<void()> onReady;         // called by ReadyToRun
    std::function<bool()> onQuitRequested; // the answer; true when unset

    void ReadyToRun() override;
    bool QuitRequested() override;

    Latch<bool> ended; // set by runApplication after Run
};

// Runs app (or a TestApplication of its own when null): setup in
// ReadyToRun, then drive on another thread; Quit once drive returns. Returns when
// Run has returned and drive has ended. True when Run ended before drive
// did (by a quit request or a Quit of the program's own).
bool runApplication(const std::function<void()>& setup, const std::function<void()>& drive,
    TestApplication* app = nullptr);

// A TestApplication running for the whole test program, registered with
// ::testing::AddGlobalTestEnvironment. SetUp starts its loop on a thread of
// its own and fails unless ReadyToRun is reached within 15 seconds;
// TearDown quits it, waits for the loop's thread and deletes it.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    // The loop's thread, once SetUp has succeeded.
    static std::thread::id LoopThread();
};

} // namespace testsupport

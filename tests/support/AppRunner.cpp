#include "tests/support/AppRunner.h"

#include <atomic>
#include <memory>
#include <thread>

namespace testsupport {

namespace {

// The application of AppEnvironment, and the thread its loop runs on.
std::unique_ptr<TestApplication> gApp;
std::thread gLoop;
Latch<std::thread::id> gLoopStarted;

} // namespace

TestApplication::TestApplication() : BApplication("application/x-vnd.vrk-knobwork-test")
{
}

void TestApplication::ReadyToRun()
{
    if (onReady)
        onReady();
}

bool TestApplication::QuitRequested()
{
    return onQuitRequested ? onQuitRequested() : true;
}

bool runApplication(
    const std::function<void()>& setup, const std::function<void()>& drive, TestApplication* app)
{
    std::unique_ptr<TestApplication> own;
    if (!app) {
        own = std::make_unique<TestApplication>();
        app = own.get();
    }
    // The driver starts once the set-up is done, so it finds the windows
    // that the set-up made.
    Latch<bool> setUp;
    app->onReady = [&] {
        if (setup)
            setup();
        setUp.Set(true);
    };
    std::atomic<bool> runEnded{false};
    std::atomic<bool> endedFirst{false};
    std::thread driver([&] {
        setUp.Wait(60);
        if (drive)
            drive();
        endedFirst = runEnded.load();
        app->Quit();
    });
    app->Run();
    runEnded = true;
    app->ended.Set(true);
    setUp.Set(true); // Run may have ended without ReadyToRun
    driver.join();
    return endedFirst;
}

void AppEnvironment::SetUp()
{
    gApp = std::make_unique<TestApplication>();
    gApp->onReady = [] { gLoopStarted.Set(std::this_thread::get_id()); };
    gLoop = std::thread([] {
        gApp->Run();
        gApp->ended.Set(true);
    });
    ASSERT_TRUE(gLoopStarted.Wait(15)) << "the loop never started";
}

void AppEnvironment::TearDown()
{
    if (!gApp)
        return;
    gApp->Quit();
    gLoop.join();
    gApp.reset();
}

std::thread::id AppEnvironment::LoopThread()
{
    return gLoopStarted.Value();
}

} // namespace testsupport

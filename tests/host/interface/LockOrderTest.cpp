// A hook may lock another looper. Each case builds the moment where that
// could deadlock: a window whose lock is held by a thread that needs the
// native lock to let go of it (the window's own thread about to dispatch,
// or a plain thread changing one of its views), while the thread that asks
// for the window's lock holds the native lock (the application's thread,
// or another window's thread in its hook). The case passes when every lock
// was had and the run ended; a deadlock ends the process after a generous
// limit instead of hanging it.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/LooperQueue.h"
#include "host/app/Message.h"
#include "host/interface/StringView.h"
#include "host/interface/Window.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::waitUntil;

constexpr uint32 kPoke = fourCC("poke"); // asks a looper to lock the target
constexpr uint32 kWork = fourCC("work"); // keeps the target's thread busy
constexpr int kDeadlockSeconds = 30;

enum class Shape {
    ApplicationLocksBusyWindow, // the application's hook locks a window about to dispatch
    WindowLocksBusyWindow,      // window A's hook locks window B, about to dispatch
    PlainThreadHoldsWindow,     // a plain thread holds the window and changes a view
};

struct LockCase {
    const char* name;
    Shape shape;
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

const LockCase lockCases[] = {
    {"ApplicationLocksBusyWindow", Shape::ApplicationLocksBusyWindow},
    {"WindowLocksBusyWindow", Shape::WindowLocksBusyWindow},
    {"PlainThreadHoldsWindow", Shape::PlainThreadHoldsWindow},
};

std::atomic<bool> gWorked{false};      // the target's thread dispatched kWork
std::atomic<bool> gLocked{false};      // the hook had the target's lock
std::atomic<bool> gLockerWaits{false}; // the hook is about to lock the target
std::atomic<bool> gViewChanged{false}; // the plain thread changed the view

class TargetWindow : public BWindow {
public:
    TargetWindow(const char* title, float left)
        : BWindow(BRect(left, 40, left + 160, 100), title, B_TITLED_WINDOW, 0)
    {
        label = new BStringView(BRect(5, 5, 150, 25), "label", "busy");
        AddChild(label);
    }

    // True while another thread than the caller holds the window's lock.
    bool HeldElsewhere()
    {
        std::thread::id owner = Queue().owner.load();
        return owner != std::thread::id() && owner != std::this_thread::get_id();
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what == kWork) {
            gWorked = true;
            return;
        }
        if (message->what == kPoke && other) {
            lockTarget(other);
            return;
        }
        BWindow::MessageReceived(message);
    }

    // Makes target's thread take its lock and wait for the native lock,
    // then locks target from here.
    static void lockTarget(TargetWindow* target)
    {
        target->PostMessage(kWork);
        if (!waitUntil([target] { return target->HeldElsewhere() || gWorked; }))
            fprintf(stderr, "the target's thread never took its lock\n");
        gLockerWaits = true;
        if (target->Lock()) {
            gLocked = gWorked.load();
            target->Unlock();
        }
        be_app->PostMessage(B_QUIT_REQUESTED);
    }

    BStringView* label;
    TargetWindow* other = nullptr; // the window this one's hook locks
};

class LockingApp : public BApplication {
public:
    explicit LockingApp(Shape shape)
        : BApplication("application/x-vnd.vrk-knobwork-test"),
          fShape(shape)
    {
    }

    void ReadyToRun() override
    {
        target = new TargetWindow("target", 40);
        target->Show();
        switch (fShape) {
            case Shape::ApplicationLocksBusyWindow:
                PostMessage(kPoke);
                break;
            case Shape::WindowLocksBusyWindow: {
                auto* locker = new TargetWindow("locker", 240);
                locker->other = target;
                locker->Show();
                locker->PostMessage(kPoke);
                break;
            }
            case Shape::PlainThreadHoldsWindow:
                plain = std::thread([this] { holdTarget(); });
                break;
        }
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what != kPoke) {
            BApplication::MessageReceived(message);
            return;
        }
        if (fShape == Shape::ApplicationLocksBusyWindow) {
            TargetWindow::lockTarget(target);
            return;
        }
        // The plain thread holds the window: wait for its lock here, on the
        // loop's thread.
        gLockerWaits = true;
        if (target->Lock()) {
            gLocked = gViewChanged.load();
            target->Unlock();
        }
        PostMessage(B_QUIT_REQUESTED);
    }

    // The plain thread: holds the window while the application waits for
    // it, and changes a view meanwhile (which needs the native lock).
    void holdTarget()
    {
        target->Lock();
        PostMessage(kPoke);
        waitUntil([] { return gLockerWaits.load(); });
        target->label->SetText("changed");
        gViewChanged = true;
        target->Unlock();
    }

    TargetWindow* target = nullptr;
    std::thread plain;

private:
    Shape fShape;
};

const char* gCaseName = "";

void onDeadlock(int)
{
    static const char text[] = ": deadlock, the run did not end in time\n";
    ssize_t written = write(STDERR_FILENO, gCaseName, strlen(gCaseName));
    written = write(STDERR_FILENO, text, sizeof text - 1);
    (void)written;
    _exit(1);
}

class LockOrderTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockOrderTest, AHookLocksAnotherLooper)
{
    const LockCase& c = GetParam();
    gCaseName = c.name;
    signal(SIGALRM, onDeadlock);
    alarm(kDeadlockSeconds);
    {
        LockingApp app(c.shape);
        app.Run();
        if (app.plain.joinable())
            app.plain.join();
    }
    alarm(0);
    EXPECT_TRUE(gLocked) << c.name << ": the lock was had before the work it waited for was done";
    EXPECT_TRUE(gWorked || c.shape == Shape::PlainThreadHoldsWindow) << c.name;
    EXPECT_TRUE(gViewChanged || c.shape != Shape::PlainThreadHoldsWindow) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LockOrderTest, ::testing::ValuesIn(lockCases),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

} // namespace

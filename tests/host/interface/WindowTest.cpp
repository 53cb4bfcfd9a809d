// Windows on a real X server, driven with real input through XTest and the
// window-system messages a window manager would send. Each case runs the one
// application of its process: the set-up in ReadyToRun, the user on a
// driver thread.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/driver/Loop.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "tests/support/AppRunner.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <dirent.h>
#include <memory>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using testsupport::Latch;
using testsupport::runApplication;
using testsupport::TestApplication;
using testsupport::WindowGeometry;
using testsupport::XDriver;

constexpr uint32 kPing = fourCC("ping");

std::atomic<int> windowsAlive{0};
std::atomic<int> quitRequests{0}; // QuitRequested calls of every ProbeWindow

// A window that reports its hooks: on which thread they ran, whether it was
// locked, and what QuitRequested answered.
class ProbeWindow : public BWindow {
public:
    ProbeWindow(BRect frame, const char* title) : BWindow(frame, title, B_TITLED_WINDOW, 0)
    {
        windowsAlive++;
    }
    ~ProbeWindow() override
    {
        windowsAlive--;
        if (deleted)
            deleted->Set(true);
    }

    bool QuitRequested() override
    {
        quitRequests++;
        bool onThread = IsLooperThread() && IsLocked();
        bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        quitAsked->Set(onThread);
        return answer;
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what == kPing) {
            int32 seq = -1;
            message->FindInt32("seq", &seq);
            std::lock_guard<std::mutex> guard(mutex);
            received.push_back(seq);
            receivedOnThread = receivedOnThread && IsLooperThread() && IsLocked()
                && std::this_thread::get_id() != appThread;
            pinged.Set(int(received.size()));
            return;
        }
        if (message->what == fourCC("actv")) {
            Activate(true);
            return;
        }
        BWindow::MessageReceived(message);
    }

    void WindowActivated(bool active) override
    {
        activated.Set(active && IsLooperThread() && IsLocked());
    }

    std::vector<bool> answers; // QuitRequested's answers, in turn
    // True: asked on its thread, locked. Shared, as the window may be gone
    // by the time a test looks.
    std::shared_ptr<Latch<bool>> quitAsked = std::make_shared<Latch<bool>>();
    Latch<bool> activated;
    Latch<int> pinged;
    Latch<bool>* deleted = nullptr; // outlives the window
    std::mutex mutex;
    std::vector<int32> received;
    bool receivedOnThread = true;
    std::thread::id appThread;
};

struct Click {
    BPoint where; // in the view's coordinates
    bool onWindowThread = false;
    bool locked = false;
};

class ProbeView : public BView {
public:
    ProbeView(BRect frame, const char* name, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP)
        : BView(frame, name, mode, B_WILL_DRAW)
    {
    }
    void MouseDown(BPoint where) override
    {
        Click click;
        click.where = where;
        click.onWindowThread
            = Window() && Window()->IsLooperThread() && std::this_thread::get_id() != appThread;
        click.locked = Window() && Window()->IsLocked();
        clicks.Set(click);
    }
    Latch<Click> clicks;
    std::thread::id appThread;
};

TEST(WindowOnScreen, MapsAtItsPositionWithItsTitleAndClass)
{
    const char* title = "Probe \xc3\xbc\xc3\x9f"; // UTF-8 survives to the window system
    runApplication([&] { (new ProbeWindow(BRect(100, 120, 340, 260), title))->Show(); },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            unsigned long window = x.WaitForWindow(title);
            ASSERT_NE(window, 0u);
            WindowGeometry geometry;
            ASSERT_TRUE(x.Geometry(window, &geometry));
            EXPECT_EQ(geometry.x, 100);
            EXPECT_EQ(geometry.y, 120);
            EXPECT_EQ(geometry.width, 240); // width = right - left
            EXPECT_EQ(geometry.height, 140);
            std::string name, className;
            ASSERT_TRUE(x.WmClass(window, &name, &className));
            EXPECT_EQ(name, "knobwork");
        });
    EXPECT_EQ(windowsAlive.load(), 0); // Run closed it before returning
}

// What xprop makes of the window's WM_NAME, in a UTF-8 locale: the line
// "WM_NAME(TYPE) = "text"" without its newline.
std::string wmNameOf(unsigned long window)
{
    char command[128];
    snprintf(command, sizeof command, "LC_ALL=C.UTF-8 xprop -id 0x%lx WM_NAME 2>&1", window);
    std::string out;
    if (FILE* pipe = popen(command, "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Window managers of the older kind read WM_NAME alone: it says the title in
// an encoding that its type names, at the start and after every change.
TEST(WindowOnScreen, ItsTitleIsReadableInWmNameInTheEncodingItsTypeNames)
{
    struct Case {
        const char* title;
        const char* type;
    };
    const Case cases[] = {
        {"Plain", "STRING"},
        {"Fr\xc3\xa5gor \xc3\xa0 l'\xc3\xa9t\xc3\xa9", "STRING"}, // Latin-1 fits
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe8\xa1\xa8", "COMPOUND_TEXT"},
        {"\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1 \xe2\x9c\x93", "COMPOUND_TEXT"},
    };
    BWindow* window = nullptr;
    runApplication(
        [&] {
            window = new ProbeWindow(BRect(100, 100, 300, 200), cases[0].title);
            window->Show();
        },
        [&] {
            XDriver x;
            unsigned long native = x.WaitForWindow(cases[0].title);
            ASSERT_NE(native, 0u);
            for (const Case& c : cases) {
                window->Lock();
                window->SetTitle(c.title);
                window->Unlock();
                std::string expected = std::string("WM_NAME(") + c.type + ") = \"" + c.title + "\"";
                std::string got;
                EXPECT_TRUE(testsupport::waitUntil([&] {
                    got = wmNameOf(native);
                    return got == expected;
                })) << got
                    << " instead of " << expected;
            }
        });
}

// A real click on a view's own background reaches its MouseDown, in the
// window's thread with the window locked, at the point in the view's
// coordinates; a click on a child goes to the child only.
TEST(WindowOnScreen, AClickReachesMouseDownOnTheWindowThread)
{
    ProbeView* background = nullptr;
    ProbeView* target = nullptr;
    ProbeView* inner = nullptr;
    runApplication(
        [&] {
            ProbeWindow* window = new ProbeWindow(BRect(200, 150, 400, 300), "Clicks");
            background = new ProbeView(window->Bounds(), "background", B_FOLLOW_ALL_SIDES);
            target = new ProbeView(BRect(20, 30, 120, 90), "target");
            inner = new ProbeView(BRect(50, 10, 90, 40), "inner");
            for (ProbeView* view : {background, target, inner})
                view->appThread = std::this_thread::get_id();
            target->AddChild(inner);
            background->AddChild(target);
            window->AddChild(background);
            window->Show();
        },
        [&] {
            XDriver x;
            ASSERT_NE(x.WaitForWindow("Clicks"), 0u);
            struct Case {
                int x, y;        // on the screen
                ProbeView* view; // which view gets it
                BPoint where;
            } cases[] = {
                {200 + 20 + 7, 150 + 30 + 9, target, BPoint(7, 9)},
                {200 + 5, 150 + 140, background, BPoint(5, 140)},
                {200 + 20 + 50 + 3, 150 + 30 + 10 + 4, inner, BPoint(3, 4)},
            };
            int count = 0;
            for (const Case& c : cases) {
                int before = c.view->clicks.Count();
                x.Click(c.x, c.y);
                ASSERT_TRUE(c.view->clicks.Wait(10, before + 1)) << c.view->Name();
                count++;
                Click click = c.view->clicks.Value();
                EXPECT_EQ(click.where, c.where) << c.view->Name();
                EXPECT_TRUE(click.onWindowThread) << c.view->Name();
                EXPECT_TRUE(click.locked) << c.view->Name();
            }
            // Each click went to one view only.
            EXPECT_EQ(
                background->clicks.Count() + target->clicks.Count() + inner->clicks.Count(), count);
        });
}

struct CloseCase {
    const char* name;
    bool escape; // the Escape key, else the close box's WM_DELETE_WINDOW
    bool answer; // what QuitRequested answers
};

class CloseTest : public ::testing::TestWithParam<CloseCase> {};

// The close box and Escape ask QuitRequested on the window's thread; true
// unmaps and deletes the window, false keeps it open and serving.
TEST_P(CloseTest, AsksQuitRequested)
{
    const CloseCase c = GetParam();
    ProbeWindow* window = nullptr;
    std::shared_ptr<Latch<bool>> asked;
    Latch<bool> deleted;
    runApplication(
        [&] {
            window = new ProbeWindow(BRect(300, 200, 500, 320), "Closing");
            asked = window->quitAsked;
            window->answers = {c.answer};
            window->deleted = &deleted;
            window->AddChild(new BView(window->Bounds(), "bg", B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
            window->Show();
        },
        [&] {
            XDriver x;
            unsigned long native = x.WaitForWindow("Closing");
            ASSERT_NE(native, 0u);
            if (c.escape) {
                x.MoveTo(400, 260);
                x.Focus(native);
                x.PressKey("Escape");
            } else {
                x.SendDeleteWindow(native);
            }
            ASSERT_TRUE(asked->Wait());
            EXPECT_TRUE(asked->Value()) << "asked on its own thread, locked";
            if (c.answer) {
                EXPECT_TRUE(x.WaitUntilGone(native));
                EXPECT_TRUE(deleted.Wait());
            } else {
                // Still there, and still serving its messages.
                BMessage ping(kPing);
                window->PostMessage(&ping);
                EXPECT_TRUE(window->pinged.Wait());
                EXPECT_TRUE(x.IsVisible(native));
                EXPECT_EQ(deleted.Count(), 0);
            }
        });
    EXPECT_EQ(windowsAlive.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowOnScreen, CloseTest,
    ::testing::Values(CloseCase{"CloseBoxAccepted", false, true},
        CloseCase{"CloseBoxRefused", false, false}, CloseCase{"EscapeAccepted", true, true},
        CloseCase{"EscapeRefused", true, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// Messages posted to a window from several threads run on the window's own
// thread, locked, each sender's in order.
TEST(WindowOnScreen, MessagesRunOnTheWindowThreadInOrder)
{
    ProbeWindow* window = nullptr;
    constexpr int kSenders = 3, kEach = 200;
    runApplication(
        [&] {
            window = new ProbeWindow(BRect(10, 10, 110, 60), "Messages");
            window->appThread = std::this_thread::get_id();
            window->Show();
        },
        [&] {
            std::vector<std::thread> senders;
            for (int s = 0; s < kSenders; s++) {
                senders.emplace_back([&, s] {
                    for (int i = 0; i < kEach; i++) {
                        BMessage ping(kPing);
                        ping.AddInt32("seq", s * 10000 + i);
                        ASSERT_EQ(window->PostMessage(&ping), B_OK);
                    }
                });
            }
            for (std::thread& sender : senders)
                sender.join();
            ASSERT_TRUE(window->pinged.Wait(20, kSenders * kEach));
            std::lock_guard<std::mutex> guard(window->mutex);
            EXPECT_TRUE(window->receivedOnThread);
            int last[kSenders] = {-1, -1, -1};
            for (int32 seq : window->received) {
                int s = seq / 10000, i = seq % 10000;
                ASSERT_EQ(i, last[s] + 1);
                last[s] = i;
            }
        });
}

TEST(WindowOnScreen, ActivateFocusesAndTellsTheWindow)
{
    ProbeWindow* window = nullptr;
    runApplication(
        [&] {
            (new ProbeWindow(BRect(600, 100, 700, 200), "Other"))->Show();
            window = new ProbeWindow(BRect(600, 300, 700, 400), "Activated");
            window->Show();
        },
        [&] {
            XDriver x;
            unsigned long native = x.WaitForWindow("Activated");
            unsigned long other = x.WaitForWindow("Other");
            ASSERT_NE(native, 0u);
            x.Focus(other);
            window->PostMessage(uint32(fourCC("actv"))); // Activate from its own thread
            ASSERT_TRUE(window->activated.Wait());
            EXPECT_TRUE(window->activated.Value()) << "on its thread, locked";
            EXPECT_TRUE(testsupport::waitUntil([&] { return x.FocusedWindow() == native; }));
        });
}

int threadCount()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// The seam for native callbacks: work handed to a window runs on its thread
// with the window locked; work for a view runs only while the view is still
// in the window; work for a closing window is dropped.
TEST(WindowOnScreen, WorkHandedToAWindowRunsOnItsThread)
{
    class Blocking : public ProbeWindow {
    public:
        using ProbeWindow::ProbeWindow;
        void MessageReceived(BMessage* message) override
        {
            if (message->what == fourCC("rmvw")) {
                // While this runs, the driver queues work for the view.
                entered.Set(true);
                queued.Wait();
                BView* view = FindView("doomed");
                RemoveChild(view);
                delete view;
                return;
            }
            if (message->what == fourCC("quit")) {
                // Queued first, then the window closes: never run.
                host::runInWindow(this, [sentinel = dropped] { *sentinel = true; });
                Quit();
                return;
            }
            ProbeWindow::MessageReceived(message);
        }
        Latch<bool> entered, queued;
        std::shared_ptr<bool> dropped = std::make_shared<bool>(false);
    };
    Blocking* window = nullptr;
    Latch<bool> deleted;
    std::weak_ptr<bool> dropped;
    std::atomic<bool> viewWorkRan{false};
    runApplication(
        [&] {
            window = new Blocking(BRect(400, 400, 500, 450), "Work");
            window->deleted = &deleted;
            window->appThread = std::this_thread::get_id();
            window->AddChild(new BView(BRect(0, 0, 10, 10), "doomed", B_FOLLOW_NONE, 0));
            dropped = window->dropped;
            window->Show();
        },
        [&] {
            XDriver x;
            ASSERT_NE(x.WaitForWindow("Work"), 0u);
            Latch<bool> ran;
            host::runInWindow(window, [&] {
                ran.Set(window->IsLooperThread() && window->IsLocked()
                    && std::this_thread::get_id() != window->appThread);
            });
            ASSERT_TRUE(ran.Wait());
            EXPECT_TRUE(ran.Value()) << "on the window's thread, locked";

            window->PostMessage(fourCC("rmvw"));
            ASSERT_TRUE(window->entered.Wait());
            host::runInView(window->FindView("doomed"), [&] { viewWorkRan = true; });
            window->queued.Set(true);
            Latch<bool> after;
            host::runInWindow(window, [&] { after.Set(true); });
            ASSERT_TRUE(after.Wait());
            EXPECT_FALSE(viewWorkRan.load()) << "work for a removed view ran";

            window->PostMessage(fourCC("quit"));
            ASSERT_TRUE(deleted.Wait());
        });
    // The dropped work was destroyed unrun, with the window's queue.
    EXPECT_TRUE(dropped.expired());
}

// A view's hook hands the message it got on with PostMessage(message): the
// message goes to the looper the post names, to be handled there on its own
// thread and locked, not back to the view. A post that names a handler of
// another looper is refused.
TEST(WindowOnScreen, AMessagePassedOnGoesToTheLooperThePostNames)
{
    class PassingView : public BView {
    public:
        PassingView() : BView(BRect(0, 0, 10, 10), "passing", B_FOLLOW_NONE, 0) {}
        void MessageReceived(BMessage* message) override
        {
            if (message->what != kPing) {
                BView::MessageReceived(message);
                return;
            }
            got.Set(Window() && Window()->IsLooperThread() && Window()->IsLocked());
            // Only once: where the message came back, it must not go round.
            if (got.Count() == 1)
                posted.Set(onTo->PostMessage(message));
        }
        BLooper* onTo = nullptr;
        Latch<bool> got;
        Latch<status_t> posted;
    };
    class ReceivingApp : public TestApplication {
    public:
        void MessageReceived(BMessage* message) override
        {
            if (message->what == kPing) {
                pinged.Set(std::this_thread::get_id() == thread && IsLocked());
                return;
            }
            TestApplication::MessageReceived(message);
        }
        std::thread::id thread;
        Latch<bool> pinged;
    };

    for (bool toApplication : {true, false}) {
        SCOPED_TRACE(toApplication ? "to the application" : "to another window");
        ReceivingApp app;
        ProbeWindow* from = nullptr;
        ProbeWindow* to = nullptr;
        PassingView* view = nullptr;
        runApplication(
            [&] {
                app.thread = std::this_thread::get_id();
                from = new ProbeWindow(BRect(10, 10, 110, 60), "From");
                from->appThread = app.thread;
                view = new PassingView;
                from->AddChild(view);
                to = new ProbeWindow(BRect(130, 10, 230, 60), "To");
                to->appThread = app.thread;
                view->onTo = toApplication ? static_cast<BLooper*>(be_app) : to;
                to->Show();
                from->Show();
            },
            [&] {
                BMessage ping(kPing);
                ping.AddInt32("seq", 7);
                ASSERT_EQ(from->PostMessage(&ping, view), B_OK);
                ASSERT_TRUE(view->got.Wait());
                EXPECT_TRUE(view->got.Value()) << "on its window's thread, locked";
                ASSERT_TRUE(view->posted.Wait());
                EXPECT_EQ(view->posted.Value(), B_OK);
                if (toApplication) {
                    ASSERT_TRUE(app.pinged.Wait()) << "the application never got it";
                    EXPECT_TRUE(app.pinged.Value()) << "on the application's thread, locked";
                } else {
                    ASSERT_TRUE(to->pinged.Wait()) << "the other window never got it";
                    std::lock_guard<std::mutex> guard(to->mutex);
                    EXPECT_TRUE(to->receivedOnThread);
                    EXPECT_EQ(to->received, std::vector<int32>{7});
                }
                EXPECT_EQ(view->got.Count(), 1) << "the view got it back";

                BMessage other(fourCC("othr"));
                EXPECT_EQ(be_app->PostMessage(&other, view), B_BAD_VALUE);
                EXPECT_EQ(to->PostMessage(&other, view), B_BAD_VALUE);
            },
            &app);
    }
}

// When Run ends it closes and deletes every window still open, shown or
// not, before it returns: no window and no window thread is left.
TEST(WindowOnScreen, RunClosesTheWindowsLeftOpen)
{
    TestApplication app;
    int threadsBefore = threadCount();
    runApplication(
        [&] {
            (new ProbeWindow(BRect(10, 10, 60, 60), "Left 1"))->Show();
            (new ProbeWindow(BRect(70, 10, 120, 60), "Left 2"))->Show();
            new ProbeWindow(BRect(130, 10, 180, 60), "Never shown");
        },
        [&] {
            XDriver x;
            ASSERT_NE(x.WaitForWindow("Left 1"), 0u);
            ASSERT_NE(x.WaitForWindow("Left 2"), 0u);
            EXPECT_EQ(be_app->CountWindows(), 3);
        },
        &app);
    EXPECT_EQ(windowsAlive.load(), 0);
    EXPECT_EQ(app.CountWindows(), 0);
    EXPECT_EQ(threadCount(), threadsBefore);
}

TEST(WindowOnScreen, AnAcceptedQuitRequestClosesTheWindowsAndEndsRun)
{
    TestApplication app;
    Latch<bool> deleted;
    ProbeWindow* window = nullptr;
    quitRequests = 0;
    bool endedByItself = runApplication(
        [&] {
            window = new ProbeWindow(BRect(10, 100, 110, 150), "Quits");
            window->deleted = &deleted;
            window->Show();
        },
        [&] {
            XDriver x;
            unsigned long native = x.WaitForWindow("Quits");
            ASSERT_NE(native, 0u);
            be_app->PostMessage(B_QUIT_REQUESTED);
            EXPECT_TRUE(app.ended.Wait());
            EXPECT_EQ(quitRequests.load(), 1); // the window is gone: count globally
            EXPECT_EQ(deleted.Count(), 1);
            EXPECT_TRUE(x.WaitUntilGone(native));
        },
        &app);
    EXPECT_TRUE(endedByItself);
}

// A quit request to the application asks every open window; one refusal
// cancels the quit (the windows that agreed still close), and Run goes on
// until a later request that every window accepts.
TEST(WindowOnScreen, TheApplicationsQuitRequestAsksEveryWindow)
{
    ProbeWindow* agrees = nullptr;
    ProbeWindow* refuses = nullptr;
    std::shared_ptr<Latch<bool>> agreesAsked, refusesAsked;
    Latch<bool> agreesDeleted, served;
    class App : public TestApplication {
    public:
        void MessageReceived(BMessage* message) override
        {
            if (message->what == kPing)
                served->Set(true);
        }
        Latch<bool>* served = nullptr;
    } app;
    app.served = &served;
    bool endedByItself = runApplication(
        [&] {
            agrees = new ProbeWindow(BRect(10, 100, 110, 150), "Agrees");
            agrees->deleted = &agreesDeleted;
            refuses = new ProbeWindow(BRect(120, 100, 220, 150), "Refuses");
            refuses->answers = {false, true};
            agreesAsked = agrees->quitAsked;
            refusesAsked = refuses->quitAsked;
            agrees->Show();
            refuses->Show();
        },
        [&] {
            XDriver x;
            ASSERT_NE(x.WaitForWindow("Agrees"), 0u);
            ASSERT_NE(x.WaitForWindow("Refuses"), 0u);
            be_app->PostMessage(B_QUIT_REQUESTED);
            ASSERT_TRUE(agreesAsked->Wait());
            ASSERT_TRUE(refusesAsked->Wait());
            ASSERT_TRUE(agreesDeleted.Wait());
            // The refusal cancelled the quit: with the last window gone the
            // loop still serves the application.
            refuses->PostMessage(B_QUIT_REQUESTED); // its own close: accepted
            ASSERT_TRUE(refusesAsked->Wait(10, 2));
            ASSERT_TRUE(testsupport::waitUntil([] { return be_app->CountWindows() == 0; }));
            be_app->PostMessage(kPing);
            EXPECT_TRUE(served.Wait());
            // With no window left to ask, a new request ends Run.
            be_app->PostMessage(B_QUIT_REQUESTED);
            EXPECT_TRUE(app.ended.Wait());
        },
        &app);
    EXPECT_TRUE(endedByItself);
    EXPECT_EQ(windowsAlive.load(), 0);
}

// Frames far beyond what X accepts still map: the native window's size is
// clamped to what X takes (up to 32767, where 65536 would wrap to an invalid
// 0 in the protocol's 16 bits), X reports no error, and the window keeps its
// frame. FLTK brings a window that does not fit onto the screen.
TEST(WindowOnScreen, AHugeFrameMapsWithoutAnXError)
{
    struct Case {
        const char* title;
        BRect frame;
        int width, height;
    } cases[] = {
        {"Huge", BRect(-50000, -50000, 50000, 50000), 32767, 32767},
        {"Wide", BRect(0, 200, 65536, 300), 32767, 100},
    };
    std::vector<ProbeView*> views;
    std::vector<BWindow*> windows;
    runApplication(
        [&] {
            for (const Case& c : cases) {
                BWindow* window = new ProbeWindow(c.frame, c.title);
                ProbeView* view = new ProbeView(window->Bounds(), "all", B_FOLLOW_ALL_SIDES);
                window->AddChild(view);
                views.push_back(view);
                windows.push_back(window);
            }
            windows[0]->Show();
        },
        [&] {
            XDriver x;
            for (size_t i = 0; i < 2; i++) {
                const Case& c = cases[i];
                if (i > 0)
                    windows[i]->Show();
                unsigned long native = x.WaitForWindow(c.title);
                ASSERT_NE(native, 0u) << c.title;
                WindowGeometry geometry;
                ASSERT_TRUE(x.Geometry(native, &geometry));
                EXPECT_EQ(geometry.width, c.width) << c.title;
                EXPECT_EQ(geometry.height, c.height) << c.title;
                EXPECT_TRUE(windows[i]->Frame() == c.frame) << c.title;
                EXPECT_EQ(windows[i]->Bounds().Width(), c.frame.Width()) << c.title;
                // A click that the window's thread sees was read by the
                // native side after any error about the window's creation.
                x.Click(std::max(geometry.x, 0) + 10, std::max(geometry.y, 0) + 10);
                ASSERT_TRUE(views[i]->clicks.Wait()) << c.title;
                EXPECT_EQ(host::nativeWarningCount(), 0) << c.title;
                windows[i]->PostMessage(B_QUIT_REQUESTED);
                EXPECT_TRUE(x.WaitUntilGone(native)) << c.title;
            }
        });
}

} // namespace

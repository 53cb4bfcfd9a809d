// The seam between the kits and their driver, with a driver of the test's
// own chosen in place of FLTK's: it draws nothing, needs no display, and
// records what the kits ask of it. The kits must make every peer through
// its factories, tell it of the tree of views, measure text with it, read
// a field's text back through its peer and run the application's loop on
// it, windows' threads included.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"
#include "host/driver/Loop.h"
#include "host/driver/ViewPeer.h"
#include "host/driver/WindowPeer.h"
#include "host/interface/Box.h"
#include "host/interface/TextControl.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Supplies the calls shared by the peer interfaces, so one body serves plain views and controls
// alike. Only Place keeps its arguments; the other setters do nothing, and a peer never reports
// having the focus.
template<class Kind>
class Peer : public Kind {
public:
    void Place(int x, int y, int w, int h) override { placed = {x, y, w, h}; }
    void SetHidden(bool) override {}
    void FontChanged(float) override {}
    void Redraw() override {}
    void Focus(bool) override {}
    bool HasFocus() const override { return false; }
    void SetToolTip(const char*) override {}
    struct {
        int x, y, w, h;
    } placed = {0, 0, 0, 0};
};

template<class Kind>
class ControlPeerOf : public Peer<Kind> {
public:
    void SetLabel(const char*) override {}
    void SetEnabled(bool) override {}
    void SetNavigable(bool) override {}
};

// Holds the field's text and divider itself, so what the kit reads back is what it last set here.
// The pointer from Text() points into fText and is good only until the next SetText.
class FieldPeer : public ControlPeerOf<host::TextControlPeer> {
public:
    // A null text is stored as an empty one, since assigning a null pointer to a std::string is
    // undefined.
    void SetText(const char* text) override { fText = text ? text : ""; }
    const char* Text() const override { return fText.c_str(); }
    void SetDivider(float divider) override { fDivider = divider; }
    float Divider() const override { return fDivider; }
    void HideTyping(bool) override {}
    void SetChooser(const host::FieldChooser&) override {}
    std::string fText;
    float fDivider = 0;
};

// Counts itself in and out through the driver's counter, which lets a test see whether a window's
// peer was deleted along with the window. The counter is borrowed and must outlive the peer.
class FakeWindowPeer : public host::WindowPeer {
public:
    explicit FakeWindowPeer(std::atomic<int>* alive) : fAlive(alive) { (*fAlive)++; }
    ~FakeWindowPeer() override { (*fAlive)--; }
    void SetTitle(const char* title) override { this->title = title; }
    void SetGeometry(float, float, float, float) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Activate() override {}
    std::string title;
    std::atomic<bool> shown{false};

private:
    std::atomic<int>* fAlive;
};

// A driver whose loop is a condition variable and whose lock a recursive
// mutex; text is 7 pixels a byte.
class RecordingDriver : public host::Driver {
public:
    void LockNative() override { fLock.lock(); }
    void UnlockNative() override { fLock.unlock(); }

    // The flag is set under the mutex and stays set until a wait consumes it, so a wake that comes
    // before the loop starts waiting is not lost. Several wakes before one wait merge into a
    // single one.
    void WakeLoop() override
    {
        std::lock_guard<std::mutex> guard(fWakeMutex);
        fWoken = true;
        fWake.notify_all();
    }
    // On the loop's thread the work runs before this returns. From another thread it is only
    // queued and the loop woken, so the caller must not count on it being done.
    void RunOnLoopThread(std::function<void()> work) override
    {
        if (host::onLoopThread()) {
            work();
            return;
        }
        {
            // The guard must be gone before WakeLoop, which takes the same non-recursive mutex and
            // would otherwise deadlock.
            std::lock_guard<std::mutex> guard(fWakeMutex);
            fWork.push_back(std::move(work));
        }
        WakeLoop();
    }
    // Takes one item at a time, in the order queued, until the queue is empty, which includes work
    // added by the items themselves.
    void RunPendingLoopWork() override
    {
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> guard(fWakeMutex);
                if (fWork.empty())
                    return;
                work = std::move(fWork.front());
                fWork.pop_front();
            }
            // Runs with fWakeMutex released, so the work may itself call WakeLoop or queue more.
            work();
        }
    }
    // The caller must hold the native lock exactly once. Since the mutex is recursive, a second
    // hold would survive the single unlock and keep the other threads out for the whole wait.
    void WaitForEvents() override
    {
        // The loop's one hold is let go while it waits.
        fLock.unlock();
        {
            std::unique_lock<std::mutex> guard(fWakeMutex);
            // The predicate covers both spurious wakeups and a wake that came earlier; in the
            // latter case this returns without sleeping.
            fWake.wait(guard, [this] { return fWoken; });
            fWoken = false;
        }
        // Taken back only after fWakeMutex is released: a thread that holds the native lock may be
        // calling WakeLoop, and holding one mutex while waiting for the other would deadlock the
        // two.
        fLock.lock();
        waits++;
    }
    void Flush() override {}
    void InstallFatalHandler() override {}
    int WarningCount() override { return 0; }
    void OpenDisplay() override { displayOpened = true; }

    // Ignores the font size and counts bytes rather than characters, so "abc" is 21 wide and a
    // two-byte UTF-8 character 14. A null text or a length of zero or less measures 0.
    float TextWidth(const char* text, int32 length, float) override
    {
        return text && length > 0 ? 7.0f * float(length) : 0;
    }
    void FontMetrics(float, float* ascent, float* descent, float* leading) override
    {
        *ascent = 10;
        *descent = 3;
        *leading = 1;
    }

    // The pointer kept in lastWindow is not cleared when the peer is deleted, so it may be
    // followed only while that window exists.
    host::WindowPeer* MakeWindowPeer(BWindow*) override
    {
        auto* peer = new FakeWindowPeer(&windowPeers);
        lastWindow = peer;
        return peer;
    }
    host::ViewPeer* MakePlainViewPeer() override { return made(new Peer<host::ViewPeer>); }
    host::ControlPeer* MakeButtonPeer() override
    {
        return made(new ControlPeerOf<host::ControlPeer>);
    }
    host::ControlPeer* MakeCheckBoxPeer() override
    {
        return made(new ControlPeerOf<host::ControlPeer>);
    }
    host::ControlPeer* MakeRadioButtonPeer() override
    {
        return made(new ControlPeerOf<host::ControlPeer>);
    }
    host::TextControlPeer* MakeTextControlPeer() override { return made(new FieldPeer); }
    host::DecimalSpinnerPeer* MakeDecimalSpinnerPeer() override { return nullptr; }
    // Kinds these tests do not make.
    host::SliderPeer* MakeSliderPeer() override { return nullptr; }
    host::StringViewPeer* MakeStringViewPeer() override { return nullptr; }
    host::BoxPeer* MakeBoxPeer() override { return nullptr; }
    host::MenuBarPeer* MakeMenuBarPeer() override { return nullptr; }

    // Logs each insertion as a line of text, so a test can compare the whole sequence at once. A
    // null sibling is written as "none".
    void ViewAdded(BView* parent, BView* child, BView* before) override
    {
        tree.push_back(
            std::string("add ") + name(child) + " to " + name(parent) + " before " + name(before));
    }
    void ViewRemoved(BView* child) override
    {
        tree.push_back(std::string("remove ") + name(child));
    }

    std::recursive_mutex fLock;
    std::mutex fWakeMutex;
    std::condition_variable fWake;
    bool fWoken = false;
    std::deque<std::function<void()>> fWork;

    std::atomic<int> windowPeers{0};
    FakeWindowPeer* lastWindow = nullptr;
    int peersMade = 0;
    std::vector<std::string> tree;
    std::atomic<int> waits{0};
    bool displayOpened = false;

private:
    // Counts the view peers as they are handed out; window peers are counted separately, by their
    // own constructor and destructor.
    template<class P>
    P* made(P* peer)
    {
        peersMade++;
        return peer;
    }
    // A view without a name is written as "root", which is how the window's top view appears in
    // the log.
    static const char* name(const BView* view)
    {
        if (!view)
            return "none";
        return view->Name() ? view->Name() : "root";
    }
};

// The driver of this process, chosen before anything of the kits asked for
// one.
RecordingDriver& recording()
{
    static RecordingDriver driver;
    // Being static, this runs on the first call only; later calls return the same driver. Each
    // test here begins with recording(), so the choice is made whichever test runs first.
    static bool chosen = host::useDriver(driver);
    EXPECT_TRUE(chosen) << "a driver was in use before the test chose its own";
    return driver;
}

TEST(Driver, IsChosenOnceAndThenKept)
{
    RecordingDriver& chosen = recording();
    EXPECT_EQ(&host::driver(), &chosen);
    // Refusal matters here, as this driver is destroyed at the end of the test while the chosen
    // one lives until the process exits.
    RecordingDriver other;
    EXPECT_FALSE(host::useDriver(other));
    EXPECT_EQ(&host::driver(), &chosen);
    EXPECT_TRUE(host::useDriver(chosen)) << "choosing the driver in use again is no change";
}

TEST(Driver, MakesThePeersJoinsTheTreeAndMeasuresText)
{
    RecordingDriver& driver = recording();
    driver.tree.clear();
    // The driver is shared by the tests of this process, so its counter is compared with an
    // earlier reading rather than with zero.
    int peersBefore = driver.peersMade;
    auto* window = new BWindow(BRect(10, 10, 210, 110), "Seam", B_TITLED_WINDOW, 0);
    ASSERT_NE(driver.lastWindow, nullptr);
    EXPECT_EQ(driver.lastWindow->title, "Seam");

    auto* panel = new BView(BRect(0, 0, 200, 100), "panel", B_FOLLOW_ALL_SIDES, 0);
    window->AddChild(panel);
    auto* field = new BTextControl(BRect(5, 6, 105, 26), "field", "Name", "Bob", nullptr);
    panel->AddChild(field);
    auto* first = new BView(BRect(0, 0, 1, 1), "first", B_FOLLOW_NONE, 0);
    panel->AddChild(first, field);
    // One peer each for panel, field and first; making the window adds nothing to this count.
    EXPECT_EQ(driver.peersMade - peersBefore, 3);
    const std::vector<std::string> added = {
        "add panel to root before none",
        "add field to panel before none",
        "add first to panel before field",
    };
    EXPECT_EQ(driver.tree, added);

    // The field's text is read back through its peer, as the system reads it.
    EXPECT_STREQ(field->Text(), "Bob");
    field->SetText("Alice");
    EXPECT_STREQ(field->Text(), "Alice");
    // The driver's measures make the layout.
    EXPECT_EQ(field->StringWidth("abc"), 21);
    // "Name" is four bytes of 7 pixels, 28, and the gap of 8 brings the divider to 36.
    EXPECT_EQ(field->Divider(), 7 * 4 + 8); // the label and its gap
    font_height height;
    field->GetFontHeight(&height);
    EXPECT_EQ(height.ascent + height.descent + height.leading, 14);
    // Peers are placed in window coordinates.
    auto* placed = static_cast<FieldPeer*>(field->Peer());
    // The panel sits at 0, 0, so the field's own left and top are also its place in the window.
    // The width is 105 - 5 = 100.
    EXPECT_EQ(placed->placed.x, 5);
    EXPECT_EQ(placed->placed.y, 6);
    EXPECT_EQ(placed->placed.w, 100);

    EXPECT_TRUE(panel->RemoveChild(first));
    EXPECT_EQ(driver.tree.back(), "remove first");
    // Once removed, the view is no longer the panel's to delete, so the test does it.
    delete first;
    delete window; // never shown: deleted at once, with its peer
    EXPECT_EQ(driver.windowPeers, 0);
    EXPECT_FALSE(driver.displayOpened);
}

constexpr uint32 kHello = fourCC("helo");

// Answers kHello by noting the conditions its hook runs under, then asks the application to quit,
// which is what lets Run return in the test below.
class GreetedWindow : public BWindow {
public:
    GreetedWindow() : BWindow(BRect(0, 0, 100, 50), "Greeted", B_TITLED_WINDOW, 0) {}
    void MessageReceived(BMessage* message) override
    {
        if (message->what != kHello) {
            BWindow::MessageReceived(message);
            return;
        }
        // Three things must hold at once: the hook is on the window's own thread, the window is
        // locked, and this thread holds the native lock exactly once.
        greetedOnItsThread = IsLooperThread() && IsLocked() && host::nativeHolds() == 1;
        be_app->PostMessage(B_QUIT_REQUESTED);
    }
    // Static because the window is gone by the time the test reads it, and atomic because the
    // window's thread writes it while the main thread reads it.
    static std::atomic<bool> greetedOnItsThread;
};

std::atomic<bool> GreetedWindow::greetedOnItsThread{false};

class GreetingApp : public BApplication {
public:
    GreetingApp() : BApplication("application/x-vnd.vrk-knobwork-test") {}
    void ReadyToRun() override
    {
        // Not deleted here: the test expects that no window and no window peer remain after the
        // run.
        auto* window = new GreetedWindow;
        window->Show();
        window->PostMessage(kHello);
    }
};

TEST(Driver, RunsTheApplicationsLoopAndTheWindowsThreads)
{
    RecordingDriver& driver = recording();
    int waitsBefore = driver.waits;
    {
        // The inner scope destroys the application before the peers and native holds are checked.
        GreetingApp app;
        app.Run();
        EXPECT_EQ(app.CountWindows(), 0);
    }
    EXPECT_TRUE(GreetedWindow::greetedOnItsThread)
        << "the window's hook ran off its thread, unlocked or without the native lock";
    EXPECT_GT(driver.waits, waitsBefore) << "the loop never waited on the driver";
    EXPECT_EQ(driver.windowPeers, 0) << "the window's peer outlived the run";
    EXPECT_EQ(host::nativeHolds(), 0);
}

} // namespace

// The application's loop, without windows: no display is needed.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "tests/support/AppRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using testsupport::Latch;
using testsupport::TestApplication;

constexpr uint32 kPing = fourCC("ping");
constexpr uint32 kBlock = fourCC("blok");

// Records what reaches MessageReceived, on which thread and with the
// application locked or not.
class RecordingApp : public TestApplication {
public:
    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        Record record;
        record.what = message->what;
        record.thread = std::this_thread::get_id();
        record.locked = IsLocked();
        message->FindInt32("sender", &record.sender);
        message->FindInt32("seq", &record.seq);
        const char* text = nullptr;
        if (message->FindString("text", &text) == B_OK)
            record.text = text;
        record.message = message;
        records.push_back(record);
        if (onMessage)
            onMessage(message);
    }

    struct Record {
        uint32 what = 0;
        std::thread::id thread;
        bool locked = false;
        int32 sender = -1;
        int32 seq = -1;
        std::string text;
        const BMessage* message = nullptr;
    };
    std::mutex mutex;
    std::vector<Record> records;
    std::function<void(BMessage*)> onMessage;
};

TEST(BApplication, ReadyToRunRunsOnceOnTheThreadThatCallsRun)
{
    TestApplication app;
    std::atomic<int> calls{0};
    std::thread::id readyThread;
    bool looperThread = false;
    bool locked = false;
    app.onReady = [&] {
        calls++;
        readyThread = std::this_thread::get_id();
        looperThread = be_app->IsLooperThread();
        locked = be_app->IsLocked();
        // A second turn of the loop must not call it again.
        be_app->PostMessage(kPing);
        be_app->PostMessage(B_QUIT_REQUESTED);
    };
    EXPECT_EQ(be_app, &app);
    app.Run();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(readyThread, std::this_thread::get_id());
    EXPECT_TRUE(looperThread);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(app.IsLooperThread()); // not once Run has returned
}

TEST(BApplication, AQuitRequestEndsRunOnlyWhenAccepted)
{
    TestApplication app;
    std::atomic<int> asked{0};
    std::thread::id askedOn;
    app.onQuitRequested = [&] {
        askedOn = std::this_thread::get_id();
        return ++asked == 2; // refuses the first request
    };
    app.onReady = [&] {
        be_app->PostMessage(B_QUIT_REQUESTED);
        be_app->PostMessage(B_QUIT_REQUESTED);
        be_app->PostMessage(B_QUIT_REQUESTED); // never served: Run has ended
    };
    app.Run();
    EXPECT_EQ(asked.load(), 2);
    EXPECT_EQ(askedOn, std::this_thread::get_id());
}

TEST(BApplication, QuitFromAnotherThreadEndsRun)
{
    TestApplication app;
    Latch<bool> ready;
    app.onReady = [&] { ready.Set(true); };
    std::thread other([&] {
        ASSERT_TRUE(ready.Wait());
        app.Quit();
    });
    app.Run(); // hangs (and the test times out) if Quit does not end it
    other.join();
    EXPECT_EQ(ready.Count(), 1);
}

TEST(BApplication, QuitBeforeRunReturnsWithoutStarting)
{
    TestApplication app;
    bool ready = false;
    app.onReady = [&] { ready = true; };
    app.Quit();
    app.Run();
    EXPECT_FALSE(ready);
}

// Several threads post at once: every message arrives once, each sender's in
// the order it posted them, on the application's thread with it locked.
TEST(BApplication, MessagesFromManyThreadsArriveInOrder)
{
    RecordingApp app;
    constexpr int kSenders = 4, kEach = 500;
    std::atomic<int> received{0};
    app.onMessage = [&](BMessage*) {
        if (++received == kSenders * kEach)
            be_app->Quit();
    };
    std::vector<std::thread> senders;
    app.onReady = [&] {
        for (int s = 0; s < kSenders; s++) {
            senders.emplace_back([s] {
                for (int i = 0; i < kEach; i++) {
                    BMessage message(kPing);
                    message.AddInt32("sender", s);
                    message.AddInt32("seq", i);
                    EXPECT_EQ(be_app->PostMessage(&message), B_OK);
                }
            });
        }
    };
    app.Run();
    for (std::thread& sender : senders)
        sender.join();
    ASSERT_EQ(app.records.size(), size_t(kSenders * kEach));
    std::map<int32, int32> last;
    for (const auto& record : app.records) {
        ASSERT_GE(record.sender, 0);
        auto found = last.find(record.sender);
        int32 before = found == last.end() ? -1 : found->second;
        ASSERT_EQ(record.seq, before + 1) << "sender " << record.sender;
        last[record.sender] = record.seq;
        EXPECT_EQ(record.thread, std::this_thread::get_id());
        EXPECT_TRUE(record.locked);
    }
}

// PostMessage returns at once: it neither waits for a dispatch in progress
// nor for the looper's lock. While the application is stuck in a handler,
// another thread posts, holding nothing, and then releases the handler.
TEST(BApplication, PostMessageReturnsWhileTheLooperIsBusy)
{
    RecordingApp app;
    Latch<bool> inHandler, posted;
    std::atomic<bool> timedOut{false};
    app.onMessage = [&](BMessage* message) {
        if (message->what == kBlock) {
            inHandler.Set(true);
            timedOut = !posted.Wait(20);
        } else if (message->what == kPing) {
            be_app->Quit();
        }
    };
    std::thread poster;
    app.onReady = [&] {
        be_app->PostMessage(kBlock);
        poster = std::thread([&] {
            ASSERT_TRUE(inHandler.Wait());
            for (int i = 0; i < 100; i++)
                be_app->PostMessage(uint32(fourCC("more")));
            be_app->PostMessage(kPing);
            posted.Set(true);
        });
    };
    app.Run();
    poster.join();
    EXPECT_FALSE(timedOut.load());
    EXPECT_EQ(app.records.size(), 102u);
}

// The looper gets a copy: the poster may change or delete its message at
// once, and what arrives is what was posted.
TEST(BApplication, PostMessageCopiesTheMessage)
{
    RecordingApp app;
    BMessage* posted = nullptr;
    app.onMessage = [&](BMessage*) { be_app->Quit(); };
    app.onReady = [&] {
        BMessage* message = new BMessage(kPing);
        message->AddString("text", "as posted");
        be_app->PostMessage(message);
        message->RemoveName("text");
        message->AddString("text", "changed afterwards");
        posted = message;
    };
    app.Run();
    ASSERT_EQ(app.records.size(), 1u);
    EXPECT_EQ(app.records[0].text, "as posted");
    EXPECT_NE(app.records[0].message, posted);
    delete posted;
}

TEST(BLooper, LockIsRecursiveAndPerThread)
{
    TestApplication app;
    EXPECT_FALSE(app.IsLocked());
    ASSERT_TRUE(app.Lock());
    ASSERT_TRUE(app.Lock());
    app.Unlock();
    EXPECT_TRUE(app.IsLocked());
    std::atomic<bool> otherHolds{true};
    std::thread other([&] { otherHolds = app.IsLocked(); });
    other.join();
    EXPECT_FALSE(otherHolds.load());
    app.Unlock();
    EXPECT_FALSE(app.IsLocked());
}

} // namespace

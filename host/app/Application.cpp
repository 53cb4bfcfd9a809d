// The application's thread runs the native event loop. Each turn it serves
// the application's own queue, runs the steps other threads handed to the
// loop, and then waits for native events; posting to the application wakes
// the wait. A quit request that the application accepts is passed to every
// window that is not already closing; the loop ends when the last window has
// closed, and a window that refuses cancels the quit.
#include "host/app/Application.h"

#include "host/app/AppDefs.h"
#include "host/app/Autolock.h"
#include "host/app/LooperQueue.h"
#include "host/driver/Loop.h"
#include "host/interface/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

BApplication* be_app = nullptr;

struct BApplication::Impl {
    std::string signature;
    std::atomic<bool> quit{false};
    // A quit request was accepted and the windows were asked; only the
    // loop's thread touches it.
    bool quitting = false;
    mutable std::mutex windowsMutex;
    std::vector<BWindow*> windows;
    // Windows whose thread has started and that are not yet deleted.
    std::atomic<int> running{0};
};

BApplication::BApplication(const char* signature)
    : BLooper(signature),
      fImpl(std::make_unique<Impl>())
{
    if (be_app) {
        fprintf(stderr, "knobwork: a second application object in one process\n");
        abort();
    }
    be_app = this;
    fImpl->signature = signature ? signature : "";
    Queue().onPost = [] { host::wakeLoop(); };
}

BApplication::~BApplication()
{
    // Windows left over from a Run that never happened.
    closeAllWindows();
    be_app = nullptr;
}

void BApplication::Run()
{
    host::LooperQueue& queue = Queue();
    host::setLoopThread();
    host::installFatalHandler();
    // The loop's thread holds the native lock all along; its waits for
    // events let go of it.
    host::NativeLock native;
    queue.servingThread = std::this_thread::get_id();
    fImpl->quitting = false;

    if (!fImpl->quit) {
        BAutolock lock(this);
        ReadyToRun();
    }
    for (;;) {
        // The loop's steps run first (a closing window's last step among
        // them), then the queue: a window that refused to quit posted its
        // answer before it could close, so the answer is served before the
        // loop asks whether every window has closed.
        host::runPendingLoopWork();
        host::LooperEntry entry;
        bool ended = false;
        while (!fImpl->quit && queue.TryTake(&entry)) {
            bool doneBefore = done();
            {
                BAutolock lock(this);
                if (entry.work)
                    entry.work();
                else if (entry.message)
                    DispatchMessage(entry.message.get(), entry.target);
            }
            entry = host::LooperEntry();
            // A quit request accepted with no window left ends the loop at
            // once; when the last window closed meanwhile, the rest of the
            // queue (a refusal, perhaps) is served first.
            if (!doneBefore && done()) {
                ended = true;
                break;
            }
        }
        if (ended || done())
            break;
        host::waitForEvents();
    }

    closeAllWindows();
    host::runPendingLoopWork();
    host::flushNative();
    queue.servingThread = std::thread::id();
    host::clearLoopThread();
    fImpl->quit = false;
}

void BApplication::Quit()
{
    fImpl->quit = true;
    host::wakeLoop();
}

bool BApplication::done() const
{
    return fImpl->quit || (fImpl->quitting && fImpl->running == 0);
}

void BApplication::ReadyToRun()
{
}

bool BApplication::QuitRequested()
{
    return true;
}

void BApplication::DispatchMessage(BMessage* message, BHandler* target)
{
    if (!target || target == this) {
        switch (message->what) {
            case B_QUIT_REQUESTED:
                if (QuitRequested())
                    askWindowsToQuit();
                return;
            case host::QUIT_REFUSED:
                fImpl->quitting = false;
                return;
            default:
                break;
        }
    }
    BLooper::DispatchMessage(message, target);
}

void BApplication::askWindowsToQuit()
{
    fImpl->quitting = true;
    std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
    for (BWindow* window : fImpl->windows) {
        // A window whose thread never started has nobody to answer; it is
        // closed with the rest when the loop ends.
        if (window->started() && !window->closing())
            window->PostMessage(host::QUIT_QUERY);
    }
}

void BApplication::closeAllWindows()
{
    std::vector<BWindow*> windows;
    {
        std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
        windows = fImpl->windows;
    }
    if (windows.empty())
        return;
    for (BWindow* window : windows)
        window->Queue().Close();
    {
        // A window's thread may be in the middle of a dispatch and need the
        // native lock to finish it: let go of it while waiting for the
        // threads.
        host::NativeUnlock unlocked;
        for (BWindow* window : windows)
            window->stopThread();
    }
    // Windows that closed themselves meanwhile handed their deletion over.
    if (host::onLoopThread())
        host::runPendingLoopWork();
    for (;;) {
        BWindow* window = nullptr;
        {
            std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
            if (fImpl->windows.empty())
                break;
            window = fImpl->windows.front();
        }
        delete window;
    }
}

const char* BApplication::Signature() const
{
    return fImpl->signature.c_str();
}

int32 BApplication::CountWindows() const
{
    std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
    return int32(fImpl->windows.size());
}

BWindow* BApplication::WindowAt(int32 index) const
{
    std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
    if (index < 0 || size_t(index) >= fImpl->windows.size())
        return nullptr;
    return fImpl->windows[size_t(index)];
}

void BApplication::addWindow(BWindow* window)
{
    std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
    fImpl->windows.push_back(window);
}

void BApplication::removeWindow(BWindow* window, bool started)
{
    {
        std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
        auto position = std::find(fImpl->windows.begin(), fImpl->windows.end(), window);
        if (position == fImpl->windows.end())
            return;
        fImpl->windows.erase(position);
    }
    if (started)
        fImpl->running--;
}

void BApplication::windowStarted(BWindow*)
{
    fImpl->running++;
}

bool BApplication::hasWindow(BWindow* window) const
{
    std::lock_guard<std::mutex> guard(fImpl->windowsMutex);
    return std::find(fImpl->windows.begin(), fImpl->windows.end(), window) != fImpl->windows.end();
}

#include "host/fltk/Loop.h"

#include "host/fltk/Look.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace host {

namespace {

std::once_flag nativeInit;
std::atomic<std::thread::id> loopThread{};
std::atomic<int> warningCount{0};

std::mutex workMutex;
std::deque<std::function<void()>> pendingWork;

[[noreturn]] void fatalHandler(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (strncmp(text, "Can't open display", 18) == 0) {
        const char* name = getenv("DISPLAY");
        if (name && *name)
            fprintf(stderr, "knobwork: cannot open the X display \"%s\"\n", name);
        else
            fprintf(stderr, "knobwork: cannot open the X display: DISPLAY is not set\n");
    } else {
        fprintf(stderr, "knobwork: %s\n", text);
    }
    fflush(stdout);
    fflush(stderr);
    // Other threads may still run: end without running destructors under them.
    _exit(1);
}

void warningHandler(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    warningCount++;
    fprintf(stderr, "knobwork: warning: %s\n", text);
}

void initNative()
{
    std::call_once(nativeInit, [] {
        installFatalHandler();
        Fl::warning = warningHandler;
        // The first lock sets up FLTK's threading (its wake-up pipe).
        Fl::lock();
        applyLook();
        Fl::unlock();
    });
}

void drainCallback(void*)
{
    runPendingLoopWork();
}

} // namespace

void lockNative()
{
    initNative();
    Fl::lock();
}

void unlockNative()
{
    Fl::unlock();
}

void wakeLoop()
{
    initNative();
    Fl::awake(static_cast<void*>(nullptr));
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
    if (onLoopThread()) {
        work();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(workMutex);
        pendingWork.push_back(std::move(work));
    }
    initNative();
    // FLTK's ring of callbacks is bounded; when it is full a plain wake-up
    // still makes the loop drain the queue.
    if (Fl::awake(drainCallback, nullptr) != 0)
        Fl::awake(static_cast<void*>(nullptr));
}

void runPendingLoopWork()
{
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> guard(workMutex);
            if (pendingWork.empty())
                return;
            work = std::move(pendingWork.front());
            pendingWork.pop_front();
        }
        work();
    }
}

void waitForEvents()
{
    // Fl::wait() without a time returns at once while no window is shown.
    Fl::wait(1e20);
}

void flushNative()
{
    lockNative();
    if (fl_display)
        XFlush(fl_display);
    unlockNative();
}

void openDisplay()
{
    lockNative();
    fl_open_display();
    unlockNative();
}

void installFatalHandler()
{
    Fl::fatal = fatalHandler;
}

int nativeWarningCount()
{
    return warningCount.load();
}

} // namespace host

// The FLTK driver's loop and lock: FLTK's own lock, its wait and its
// wake-ups, with work handed to the loop's thread through Fl::awake.
#include "host/fltk/FltkDriver.h"

#include "host/driver/Loop.h"
#include "host/fltk/Density.h"
#include "host/fltk/InputMethod.h"
#include "host/fltk/Look.h"
#include "host/fltk/Options.h"
#include "host/fltk/WidgetPeer.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/x.H>
#include <X11/Xproto.h>
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace host {

namespace {

std::once_flag nativeInit;
std::atomic<int> warningCount{0};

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

// FLTK keeps the window of the input method's last focus and asks for its
// attributes after that window is gone: that BadWindow is FLTK's own
// bookkeeping, not a fault. Every other X error is a warning.
int xErrorHandler(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_GetWindowAttributes)
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char number[16], request[128];
    snprintf(number, sizeof number, "%d", error->request_code);
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    warningHandler("X error: %s, request %s, resource 0x%lx", text, request,
        static_cast<unsigned long>(error->resourceid));
    return 0;
}

void initNative()
{
    std::call_once(nativeInit, [] {
        settleOptions();
        Fl::fatal = fatalHandler;
        Fl::warning = warningHandler;
        // The first lock sets up FLTK's threading (its wake-up pipe).
        Fl::lock();
        applyLook();
        // FLTK makes its ring of wake-up callbacks, and the mutex that
        // guards it, on first use without a guard of its own: two threads
        // waking the loop for the first time at once would each make one.
        // Make them now, once.
        Fl::awake([](void*) {}, nullptr);
        Fl::unlock();
    });
}

void drainCallback(void*)
{
    runPendingLoopWork();
}

pthread_t fontHelper;
bool fontHelperStarted = false;

void* readFontConfiguration(void*)
{
    FcInit();
    return nullptr;
}

// Without the helper, Xft reads the configuration itself on first use.
void waitForFontConfiguration()
{
    if (fontHelperStarted)
        pthread_join(fontHelper, nullptr);
    fontHelperStarted = false;
}

} // namespace

// A thread that starts on the program's own CPU mostly waits there for the
// program to yield it, and the program then waits for the thread: the
// helper is kept to the other CPUs the program may use.
void readFontConfigurationAhead()
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int current = sched_getcpu();
    bool placed = false;
    if (current >= 0 && sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        CPU_CLR(current, &allowed);
        placed = CPU_COUNT(&allowed) > 0
            && pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed) == 0;
    }
    fontHelperStarted
        = pthread_create(&fontHelper, &attributes, readFontConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    // On one CPU, or one that the set does not allow after all: anywhere.
    if (!fontHelperStarted && placed)
        fontHelperStarted
            = pthread_create(&fontHelper, nullptr, readFontConfiguration, nullptr) == 0;
}

void FltkDriver::LockNative()
{
    initNative();
    Fl::lock();
}

void FltkDriver::UnlockNative()
{
    Fl::unlock();
}

void FltkDriver::WakeLoop()
{
    initNative();
    Fl::awake(static_cast<void*>(nullptr));
}

void FltkDriver::WakeLoopForWork()
{
    initNative();
    // FLTK's ring of callbacks is bounded; when it is full a plain wake-up
    // still makes the loop drain the queue.
    if (Fl::awake(drainCallback, nullptr) != 0)
        Fl::awake(static_cast<void*>(nullptr));
}

namespace {

// The tooltip of the widget that a key gave the focus shows a moment after
// the focus came to it, as the pointer's does after it has rested, and goes
// when a key takes the focus on (unless the pointer rests on its widget);
// FLTK itself follows only the pointer. Looked at after every turn of the
// loop, which every key that moves the focus ends.
//
// FLTK puts a tip where the pointer is across and below its area; a tip of
// the focus goes below the focused widget, at its left, so it is shown at
// once, at the end of the moment, with the pointer's place taken from there
// for the while.
Fl_Widget* gFocusTipFor = nullptr;

void showFocusTip(void*)
{
    Fl_Widget* focus = Fl::focus();
    if (focus == nullptr || focus != gFocusTipFor || focus->tooltip() == nullptr
        || focus->window() == nullptr)
        return;
    const float delay = Fl_Tooltip::delay();
    const float hoverDelay = Fl_Tooltip::hoverdelay();
    const int pointerX = Fl::e_x_root;
    Fl::e_x_root = focus->window()->x_root() + focus->x();
    Fl_Tooltip::delay(0);
    Fl_Tooltip::hoverdelay(0);
    Fl_Tooltip::enter_area(focus, 0, 0, focus->w(), focus->h(), focus->tooltip());
    Fl_Tooltip::delay(delay);
    Fl_Tooltip::hoverdelay(hoverDelay);
    Fl::e_x_root = pointerX;
}

void followFocusWithToolTip()
{
    static Fl_Widget* followed = nullptr;
    Fl_Widget* focus = Fl::focus();
    if (focus == followed)
        return;
    followed = focus;
    // A window's first focus, or one a click gave, shows no tip of its own.
    const int event = Fl::event();
    if (event != FL_KEYBOARD && event != FL_KEYUP && event != FL_SHORTCUT)
        return;
    Fl::remove_timeout(showFocusTip);
    gFocusTipFor = focus;
    if (focus != nullptr && focus->tooltip() != nullptr)
        Fl::add_timeout(Fl_Tooltip::delay(), showFocusTip);
    if (Fl_Tooltip::current() != nullptr && Fl::belowmouse() != Fl_Tooltip::current())
        Fl_Tooltip::enter_area(Fl_Tooltip::current(), 0, 0, 0, 0, nullptr);
}

} // namespace

void FltkDriver::WaitForEvents()
{
    // Fl::wait() without a time returns at once while no window is shown.
    Fl::wait(1e20);
    followFocusWithToolTip();
}

void FltkDriver::Flush()
{
    NativeLock lock;
    if (fl_display)
        XFlush(fl_display);
}

void FltkDriver::OpenDisplay()
{
    static bool handlerInstalled = false;
    NativeLock lock;
    if (!handlerInstalled) {
        XSetErrorHandler(xErrorHandler);
        openDisplayDeferringInputMethod();
        // FLTK may install a handler of its own when it opens the display.
        XSetErrorHandler(xErrorHandler);
        // Two readers of the configuration at once would each read all of
        // it; the helper has had the display's opening to get ahead.
        waitForFontConfiguration();
        // Views made so far were placed at the scale of 96 dpi.
        if (readDisplayScale()) {
            applyLookScale();
            WidgetPeer::RescaleAll();
        }
        handlerInstalled = true;
    }
}

void FltkDriver::InstallFatalHandler()
{
    Fl::fatal = fatalHandler;
}

int FltkDriver::WarningCount()
{
    return warningCount.load();
}

} // namespace host

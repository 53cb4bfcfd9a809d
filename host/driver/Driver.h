// The seam between the interface kit and what draws it. A driver owns the
// native side of every window and view (their peers, made by its
// factories), the event loop that the application's thread runs, the one
// native lock that guards all of it, the display, and the measures of
// text. The kits reach it only through this interface and the peers'
// (host/driver/), so they never know which driver draws them; the layout,
// the answers and every value the system reads back are the kits' own, the
// same whichever driver is in use.
//
// One driver serves a process. It is chosen once, at start: useDriver
// before anything of the kits asks for one (before the first view, window,
// text measure or BApplication::Run); without a choice, the first use takes
// the build's default driver.
//
// The kits call the driver through the free functions of host/driver/Loop.h
// (which also count each thread's holds on the native lock) and through the
// factories here; a driver's own code may call those functions too.
#pragma once

#include "host/driver/LoopWork.h"
#include "host/support/SupportDefs.h"

#include <functional>

class BView;
class BWindow;

namespace host {

class BoxPeer;
class ControlPeer;
class DecimalSpinnerPeer;
class MenuBarPeer;
class SliderPeer;
class StringViewPeer;
class TextControlPeer;
class ViewPeer;
class WindowPeer;

// Room, in pixels, that the controls' preferred sizes leave for what a
// driver draws around their texts. Each driver gives its own, so that the
// layout made from them (the kits' own) holds what that driver draws.
struct Decorations {
    float buttonPadding; // on each side of a button's label
    float minButtonWidth;
    float checkMarkSize;   // the box of a check box
    float checkLabelGap;   // between the box and the label
    float fieldPadding;    // above and below a line of text, together
    float menuItemPadding; // on each side of a bar item's label
    float menuBarMargin;   // at each end of a menu bar
    float menuArrowWidth;  // the arrow after a bar item that opens a pop-up
    float labelGap;        // a text control's label: before it and to the field
};

class Driver {
public:
    Driver() = default;
    virtual ~Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The native lock, recursive. The first use may set the driver up, but
    // must not open the display.
    virtual void LockNative() = 0;
    virtual void UnlockNative() = 0;

    // The event loop. The application's thread runs it: it waits for events
    // with the native lock held once (and lets go of it while it waits),
    // handles them, and runs the work other threads handed to it, also
    // while a nested loop (an open pop-up menu) runs.
    virtual void WakeLoop() = 0; // any thread
    // Work handed to the loop's thread (see Loop.h). By default it runs at
    // once, under the lock, when handed over on the loop's thread, and is
    // otherwise queued, in order, and the loop woken with WakeLoopForWork;
    // RunPendingLoopWork runs the queue.
    virtual void RunOnLoopThread(std::function<void()> work);
    virtual void RunPendingLoopWork();
    virtual void WaitForEvents() = 0;
    // Sends what is buffered for the device, once the loop has ended.
    virtual void Flush() = 0;
    // Makes the driver's fatal errors end the process with one line on
    // standard error and status 1; idempotent.
    virtual void InstallFatalHandler() = 0;
    // The warnings the native side reported since the process started.
    virtual int WarningCount() = 0;

    // Opens the display (the device the driver draws on) on first need.
    // When it cannot be opened: one line naming it on standard error, and
    // the process ends with status 1.
    virtual void OpenDisplay() = 0;

    // The UI font at a size: the width of length bytes of UTF-8 text, and
    // the font's ascent, descent and leading, in pixels. They may open the
    // display, except for an empty text.
    virtual float TextWidth(const char* text, int32 length, float size) = 0;
    virtual void FontMetrics(float size, float* ascent, float* descent, float* leading) = 0;
    // The room the controls leave around their texts; by default the sizes
    // of ControlPeers.h, which the FLTK driver draws to.
    virtual const Decorations& DecorationSizes();

    // The peers, one factory per kind. Any thread may call them; each takes
    // the native lock around what it makes.
    virtual WindowPeer* MakeWindowPeer(BWindow* window) = 0;
    virtual ViewPeer* MakePlainViewPeer() = 0;
    virtual ControlPeer* MakeButtonPeer() = 0;
    virtual ControlPeer* MakeCheckBoxPeer() = 0;
    virtual ControlPeer* MakeRadioButtonPeer() = 0;
    virtual TextControlPeer* MakeTextControlPeer() = 0;
    virtual DecimalSpinnerPeer* MakeDecimalSpinnerPeer() = 0;
    virtual SliderPeer* MakeSliderPeer() = 0;
    virtual StringViewPeer* MakeStringViewPeer() = 0;
    virtual BoxPeer* MakeBoxPeer() = 0;
    virtual MenuBarPeer* MakeMenuBarPeer() = 0;

    // The tree of views, for the driver to join the native sides as it
    // needs: child (with every view inside it) was just added to parent,
    // before its sibling `before` (last when null); child is leaving its
    // parent. Parent may be a window's own root view (no peer, no Parent(),
    // its Window() set) or a view in no window. Called with the native lock
    // held, before the window hooks of the views run (after them when a
    // view leaves).
    virtual void ViewAdded(BView* parent, BView* child, BView* before) = 0;
    virtual void ViewRemoved(BView* child) = 0;

protected:
    // Wakes the loop for work just queued; by default as WakeLoop does. A
    // driver whose nested loops (a pop-up's own) must run the queue as well
    // wakes them for it.
    virtual void WakeLoopForWork();

private:
    LoopWork fPendingWork;
};

// The driver in use: the one chosen with useDriver, else (from the first
// call on) the build's default.
Driver& driver();

// Chooses the driver of the process. False, and nothing changes, when one
// is already in use (chosen, or taken by default by an earlier call).
bool useDriver(Driver& chosen);

// The build's default driver: the host library that links the drivers
// provides it, and the executable has one of its own that loads the X
// driver as a module (host/LoadedDriver.cpp).
Driver& defaultDriver();

// Starts, on a helper thread, the slow part of the default driver's first
// display (for FLTK, reading the font configuration), while the program
// reads its directive; it neither chooses a driver nor opens anything.
// Called when X is chosen, once the standard descriptors are taken (a
// thread's files must not take their numbers).
void prepareDefaultDriver();

// The decorations of the driver in use.
const Decorations& decorations();

} // namespace host

// A top-level window with a thread of its own. It is made hidden; Show maps
// it and starts its thread, which serves its messages and the hooks of its
// views with the window locked. Bounds() is (0, 0, width, height). The close
// box and the Escape key post B_QUIT_REQUESTED to the window; when
// QuitRequested returns true the window closes and is deleted with its views.
//
// The native window's size is the frame's width and height (at least one
// pixel, at most 32767) while Frame() and Bounds() keep the values
// given. A shown window ends through Quit (or a quit request), which hands
// its deletion to the loop's thread; do not delete a shown window directly.
#pragma once

#include "host/app/Looper.h"
#include "host/interface/InterfaceDefs.h"
#include "host/interface/Rect.h"

#include <functional>
#include <memory>

class BButton;
class BView;
class BWindow;

namespace host {

class WindowPeer;

// Queues work for the window's thread, which runs it with the window locked
// (and so under the native lock). Work for a window that is closing is
// dropped. Used by the drivers' native callbacks to reach the system's
// hooks.
void runInWindow(BWindow* window, std::function<void()> work);

// The same for a view's hooks: the work runs in the thread of the view's
// window, and only if the view is then still in that window (it may have
// been removed or deleted meanwhile). Nothing happens for a view that is in
// no window.
void runInView(BView* view, std::function<void()> work);

// Whether the window has done all it was asked: no message or work in hand
// or waiting, and not closing (or it never started). Lines it wrote to
// standard output meanwhile are then final.
bool windowIsSettled(BWindow* window);

} // namespace host

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
        uint32 workspace = B_CURRENT_WORKSPACE);
    ~BWindow() override;

    // The first Show maps the window at its frame and starts its thread. A
    // window that would not fit on the screen is brought onto it, as a
    // window manager would.
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;
    // Raises the window and gives it the keyboard focus.
    void Activate(bool active = true);
    bool IsActive() const;

    void SetTitle(const char* title);
    const char* Title() const;

    // On the screen, as last set: a window manager may place the native
    // window elsewhere, as the FLTK driver does with one that does not fit
    // the screen.
    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(BPoint where);
    void MoveTo(float x, float y);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);

    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    BView* FindView(const char* name) const;
    BView* CurrentFocus() const;
    // The button that Enter presses where the focused control has no use
    // for Enter itself: every control but a button (Enter presses that one)
    // and a menu (Enter opens it, and in its open list picks the item). An X
    // window draws it as the default button. A button of this window, or
    // null: no default button. See also BButton::MakeDefault.
    void SetDefaultButton(BButton* button);
    BButton* DefaultButton() const;
    // Lets the window open smaller than its frame where the frame is larger
    // than the screen's work area: it then fits the work area, its views
    // scroll, and the user may resize it. The views at or below fixedTop
    // (a row of buttons along the bottom) do not scroll: they stay in view
    // along the window's bottom edge. Asked before the first Show; a window
    // that does not ask opens at its frame's size.
    void FitToScreen(float fixedTop);

    // Closes and deletes the window. In the window's own thread the window
    // stops serving messages once the current one is handled; from another
    // thread (which should hold the lock, and loses it) the window's thread
    // ends and the window is deleted soon after. A window that was never
    // shown is deleted at once. Do not use the window afterwards.
    virtual void Quit();

    bool QuitRequested() override; // true
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* target) override;

    // Hook: the window became (or stopped being) the active one.
    virtual void WindowActivated(bool active);

    uint32 Flags() const { return fFlags; }
    window_type Type() const { return fType; }

    // The host's native side of the window; not for the system's code.
    host::WindowPeer* Peer() const { return fPeer.get(); }

private:
    friend class BApplication;
    friend void host::runInWindow(BWindow* window, std::function<void()> work);
    friend void host::runInView(BView* view, std::function<void()> work);
    friend bool host::windowIsSettled(BWindow* window);
    struct Impl;
    void serveMessages();
    static void finish(BWindow* window, uint64 serial);
    bool closing() const;
    bool started() const;
    // Ends the window's thread and waits for it (never from the thread itself).
    void stopThread();

    std::unique_ptr<Impl> fImpl;
    std::unique_ptr<host::WindowPeer> fPeer;
    BView* fTopView;
    window_type fType;
    uint32 fFlags;
};

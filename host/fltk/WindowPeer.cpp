// The FLTK side of a window. Every step that touches the native window (the
// title, the geometry, showing, hiding, raising, deleting) runs on the loop's
// thread, in the order the window asked for them.
//
// The peer is the native window's one owner. Steps are queued from the
// window's thread, and some may still wait when the peer goes: a window
// never shown is deleted at once on whichever thread deletes the peer, and
// so is a shown one when the loop's thread deletes it. Each step therefore
// holds the window only weakly, and does nothing once it is gone. A shown
// window that another thread lets go of is handed to the loop, ownership
// and all, behind the steps already queued.
//
// While a pop-up menu is open it holds the pointer and the keyboard, and
// FLTK drops a close request (the window manager's WM_DELETE_WINDOW) that
// comes meanwhile. Such a request is kept instead: the pop-up is dismissed
// as Escape dismisses it, and once its own event loop has ended (the
// window may only go after that) the window gets the request.

#include "host/driver/WindowPeer.h"

#include "host/app/AppDefs.h"
#include "host/driver/Geometry.h"
#include "host/driver/Loop.h"
#include "host/fltk/Accessibility.h"
#include "host/fltk/Density.h"
#include "host/fltk/DropTarget.h"
#include "host/fltk/FirstFrame.h"
#include "host/fltk/FltkDriver.h"
#include "host/fltk/InputMethod.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/ScreenFit.h"
#include "host/fltk/WidgetPeer.h"
#include "host/fltk/WindowKind.h"
#include "host/fltk/WindowTitle.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace host {

namespace {

class NativeWindow : public Fl_Window {
public:
    explicit NativeWindow(BWindow* owner) : Fl_Window(0, 0, 1, 1), fOwner(owner)
    {
        end();
        // Views place their widgets themselves: FLTK must not resize them.
        resizable(nullptr);
        xclass("knobwork");
        // The close box and the Escape key both come here. The window's
        // thread decides; the loop only posts.
        callback([](Fl_Widget* widget, void*) {
            if (BWindow* owner = static_cast<NativeWindow*>(widget)->fOwner)
                owner->PostMessage(B_QUIT_REQUESTED);
        });
    }

    // The window is going: events still arriving for the native window
    // before the loop deletes it reach nobody.
    void Orphan()
    {
        fOwner = nullptr;
        fDefault = nullptr;
    }

    void SetDefault(ViewPeer* button) { fDefault = button; }
    ViewPeer* Default() const { return fDefault; }

    // A key reaches the window when no control took it.
    int handle(int event) override
    {
        bool key = event == FL_KEYBOARD || event == FL_SHORTCUT;
        // Enter is the default button's alone: FLTK would otherwise move
        // the focus with it.
        if (key && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            pressDefault();
            return 1;
        }
        int taken = Fl_Window::handle(event);
        if (!taken && event == FL_MOUSEWHEEL && fFit)
            return fFit->Wheel(Fl::event_dx(), Fl::event_dy());
        if (taken || !key)
            return taken;
        bool other = Fl::event_state() & (FL_CTRL | FL_ALT | FL_META);
        // A Tab that no control had the focus to take comes as a shortcut.
        bool unfocused = event == FL_SHORTCUT && !contains(Fl::focus());
        if ((event == FL_KEYBOARD || unfocused) && Fl::event_key() == FL_Tab && !other)
            return wrapFocus(!(Fl::event_state() & FL_SHIFT));
        return 0;
    }

    // The frame in the system's coordinates; it is kept to be scaled again
    // once the display's scale is known.
    void SetFrame(int x, int y, int width, int height)
    {
        fFrame = {x, y, width, height};
        ApplyFrame();
    }

    // Gives the native window the frame at the display's scale; a window
    // that fits itself to the screen does so from its Show on, when its
    // views are all there.
    void ApplyFrame(bool showing = false)
    {
        NativeRect rect = scaledRect(fFrame.x, fFrame.y, fFrame.width, fFrame.height);
        fFitting = fFitting || (fFit && showing);
        if (fFitting) {
            fFit->SetFixedTop(fFixedTop >= 0 ? scaled(fFixedTop) : -1);
            fFit->Place(rect.x, rect.y, rect.width, rect.height);
        } else {
            resize(rect.x, rect.y, rect.width, rect.height);
        }
        // Without a window manager the window maps where it was asked to.
        force_position(1);
    }

    void FitToScreen(float fixedTop)
    {
        if (!fFit)
            fFit = std::make_unique<ScreenFit>(this);
        fFixedTop = fixedTop;
    }

    void resize(int x, int y, int w, int h) override
    {
        bool sized = w != this->w() || h != this->h();
        Fl_Window::resize(x, y, w, h);
        if (fFit && sized)
            fFit->Resized();
    }

private:
    void pressDefault()
    {
        WidgetPeer* peer = dynamic_cast<WidgetPeer*>(fDefault);
        Fl_Widget* button = peer ? peer->Widget() : nullptr;
        if (button && button->active_r() && button->visible_r())
            button->do_callback();
    }

    // Tab past the last control goes to the first, Shift-Tab before the
    // first to the last: the groups inside move the focus along, but stop
    // at their ends.
    int wrapFocus(bool forward)
    {
        std::vector<Fl_Widget*> controls;
        collect(this, &controls);
        if (!forward)
            std::reverse(controls.begin(), controls.end());
        for (Fl_Widget* control : controls) {
            if (control->take_focus())
                return 1;
        }
        return 0;
    }

    static void collect(Fl_Group* group, std::vector<Fl_Widget*>* controls)
    {
        for (int i = 0; i < group->children(); i++) {
            Fl_Widget* child = group->child(i);
            if (!child->visible() || !child->active())
                continue;
            if (Fl_Group* inner = child->as_group())
                collect(inner, controls);
            else if (child->visible_focus())
                controls->push_back(child);
        }
    }

    BWindow* fOwner;
    ViewPeer* fDefault = nullptr;
    NativeRect fFrame{0, 0, 1, 1};
    std::unique_ptr<ScreenFit> fFit; // made when the window is to fit the screen
    float fFixedTop = -1;
    bool fFitting = false;
};

// The windows whose close requests came while a pop-up was open.
std::vector<Window> gHeldCloses;

// Hands FLTK Escape for the pop-up, as its X handler hands it a key: the
// pop-up's loop ends with it. (A key sent through X would not do: the
// window FLTK names as the grab is one that the pop-up never puts on the
// screen.)
void dismissPopUp(Fl_Window* popUp)
{
    static char noText[] = "";
    int keysym = Fl::e_keysym, state = Fl::e_state, length = Fl::e_length;
    char* text = Fl::e_text;
    Fl::e_keysym = FL_Escape;
    Fl::e_state = 0;
    Fl::e_text = noText;
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, popUp);
    Fl::e_keysym = keysym;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = length;
}

// Sees every X event before FLTK does.
int holdCloseDuringPopUp(void* event, void*)
{
    auto* xevent = static_cast<XEvent*>(event);
    Fl_Window* popUp = Fl::grab();
    if (xevent->type != ClientMessage || popUp == nullptr || xevent->xclient.format != 32)
        return 0;
    static const Atom protocols = XInternAtom(fl_display, "WM_PROTOCOLS", False);
    static const Atom deleteWindow = XInternAtom(fl_display, "WM_DELETE_WINDOW", False);
    if (xevent->xclient.message_type != protocols || Atom(xevent->xclient.data.l[0]) != deleteWindow
        || dynamic_cast<NativeWindow*>(fl_find(xevent->xclient.window)) == nullptr)
        return 0;
    gHeldCloses.push_back(xevent->xclient.window);
    dismissPopUp(popUp);
    return 1;
}

// Runs before every wait, also those of a pop-up's own loop.
void deliverHeldCloses(void*)
{
    if (gHeldCloses.empty() || Fl::grab() != nullptr)
        return;
    std::vector<Window> closes;
    closes.swap(gHeldCloses);
    // A window deleted meanwhile is no longer found.
    for (Window xid : closes) {
        if (Fl_Window* window = fl_find(xid))
            window->do_callback();
    }
}

// Idempotent; called with the native lock held.
void installCloseKeeper()
{
    static bool installed = false;
    if (!installed) {
        Fl::add_system_handler(holdCloseDuringPopUp, nullptr);
        Fl::add_check(deliverHeldCloses);
        installed = true;
    }
}

class WindowPeerImpl : public WindowPeer {
public:
    explicit WindowPeerImpl(BWindow* window);
    ~WindowPeerImpl() override;

    Fl_Window* FltkWindow() const { return fWindow.get(); }

    void SetTitle(const char* title) override;
    void SetGeometry(float x, float y, float width, float height) override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    void SetDefaultButton(ViewPeer* button) override;
    void FitToScreen(float fixedTop) override;

private:
    // Queues a step for the loop's thread; it runs with the native window
    // unless the window is gone by then.
    template<typename Step>
    void onWindow(Step step)
    {
        std::weak_ptr<NativeWindow> window = fWindow;
        runOnLoopThread([window, step] {
            if (std::shared_ptr<NativeWindow> alive = window.lock())
                step(alive.get());
        });
    }

    // The only owning pointer; the steps' weak ones see the window go.
    std::shared_ptr<NativeWindow> fWindow;
};

} // namespace

WindowPeerImpl::WindowPeerImpl(BWindow* window)
{
    // Only the FLTK object is made here; its X window is made when the loop
    // shows it.
    NativeLock lock;
    Fl_Group::current(nullptr);
    fWindow = std::make_shared<NativeWindow>(window);
    // Files dropped on any window reach its views.
    installDropTarget();
    installCloseKeeper();
    Fl_Group::current(nullptr);
}

WindowPeerImpl::~WindowPeerImpl()
{
    {
        NativeLock lock;
        fWindow->Orphan();
        if (!fWindow->shown()) {
            // Never shown: no native resources yet, any thread may delete it.
            fWindow.reset();
            return;
        }
    }
    runOnLoopThread([window = std::move(fWindow)]() mutable { window.reset(); });
}

void WindowPeerImpl::SetDefaultButton(ViewPeer* button)
{
    NativeLock lock;
    if (fWindow->Default() == button)
        return;
    if (fWindow->Default())
        drawAsDefault(fWindow->Default(), false);
    fWindow->SetDefault(button);
    if (button)
        drawAsDefault(button, true);
}

void WindowPeerImpl::FitToScreen(float fixedTop)
{
    onWindow([fixedTop](NativeWindow* window) { window->FitToScreen(fixedTop); });
}

void WindowPeerImpl::SetTitle(const char* title)
{
    std::string text = title ? title : "";
    onWindow([text](NativeWindow* window) {
        window->copy_label(text.c_str());
        setReadableTitle(window, text.c_str());
    });
}

void WindowPeerImpl::SetGeometry(float x, float y, float width, float height)
{
    int nx = nativeCoordinate(x), ny = nativeCoordinate(y);
    int nw = nativeSize(width), nh = nativeSize(height);
    onWindow([nx, ny, nw, nh](NativeWindow* window) { window->SetFrame(nx, ny, nw, nh); });
}

void WindowPeerImpl::Show()
{
    onWindow([](NativeWindow* window) {
        openDisplay();
        // The frame was set before the display's scale was known, maybe.
        window->ApplyFrame(true);
        bool first = !window->shown();
        window->show();
        setReadableTitle(window, window->label());
        if (first) {
            drawFirstFrame(window);
            // Events already read in this turn of the loop are dispatched
            // before its next wait: the keys among them need the context.
            followKeyWindowNow();
            describeToWindowManager(window);
            // Assistive tools learn of the panel once it is on the screen.
            startAccessibility();
        }
    });
}

void WindowPeerImpl::Hide()
{
    onWindow([](NativeWindow* window) { window->hide(); });
}

void WindowPeerImpl::Activate()
{
    onWindow([](NativeWindow* window) {
        if (!window->shown() || !window->visible())
            return;
        window->show(); // raises a window already shown
        // Focusing a window that is not yet viewable is an X error.
        XWindowAttributes attributes;
        Window xid = fl_xid(window);
        if (XGetWindowAttributes(fl_display, xid, &attributes)
            && attributes.map_state == IsViewable)
            XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
    });
}

WindowPeer* FltkDriver::MakeWindowPeer(BWindow* window)
{
    return new WindowPeerImpl(window);
}

Fl_Window* nativeWindow(const BWindow* window)
{
    // Every window's peer is this driver's while it is in use.
    auto* peer = static_cast<const WindowPeerImpl*>(window->Peer());
    return peer ? peer->FltkWindow() : nullptr;
}

} // namespace host

// The FLTK side of a window. Every step that touches the native window (the
// title, the geometry, showing, hiding, raising, deleting) runs on the loop's
// thread, in the order the window asked for them; the steps share the
// native window through a small record that outlives the peer, so a step
// still queued when the window goes finds it gone and does nothing.
#include "host/fltk/WindowPeer.h"

#include "host/app/AppDefs.h"
#include "host/fltk/DropTarget.h"
#include "host/fltk/Geometry.h"
#include "host/fltk/Loop.h"
#include "host/interface/Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <memory>
#include <string>

namespace host {

namespace {

class NativeWindow : public Fl_Window {
public:
    explicit NativeWindow(BWindow* owner)
        : Fl_Window(0, 0, 1, 1), fOwner(owner)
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
    void Orphan() { fOwner = nullptr; }

    // Without a window manager the window maps where it was asked to.
    void keepPosition() { force_position(1); }

private:
    BWindow* fOwner;
};

} // namespace

struct WindowPeer::Impl {
    struct Native {
        NativeWindow* window = nullptr;
    };
    std::shared_ptr<Native> native = std::make_shared<Native>();
};

WindowPeer::WindowPeer(BWindow* window)
    : fImpl(new Impl)
{
    // Only the FLTK object is made here; its X window is made when the loop
    // shows it.
    lockNative();
    Fl_Group::current(nullptr);
    fImpl->native->window = new NativeWindow(window);
    // Files dropped on any window reach its views.
    installDropTarget();
    Fl_Group::current(nullptr);
    unlockNative();
}

WindowPeer::~WindowPeer()
{
    std::shared_ptr<Impl::Native> native = fImpl->native;
    delete fImpl;
    lockNative();
    if (native->window)
        native->window->Orphan();
    if (native->window && !native->window->shown()) {
        // Never shown: no native resources yet, any thread may delete it.
        delete native->window;
        native->window = nullptr;
        unlockNative();
        return;
    }
    unlockNative();
    runOnLoopThread([native] {
        delete native->window;
        native->window = nullptr;
    });
}

Fl_Group* WindowPeer::ContentGroup() const
{
    return fImpl->native->window;
}

void WindowPeer::SetTitle(const char* title)
{
    std::string text = title ? title : "";
    std::shared_ptr<Impl::Native> native = fImpl->native;
    runOnLoopThread([native, text] {
        if (native->window)
            native->window->copy_label(text.c_str());
    });
}

void WindowPeer::SetGeometry(float x, float y, float width, float height)
{
    int nx = nativeCoordinate(x), ny = nativeCoordinate(y);
    int nw = nativeSize(width), nh = nativeSize(height);
    std::shared_ptr<Impl::Native> native = fImpl->native;
    runOnLoopThread([native, nx, ny, nw, nh] {
        if (!native->window)
            return;
        native->window->resize(nx, ny, nw, nh);
        native->window->keepPosition();
    });
}

void WindowPeer::Show()
{
    std::shared_ptr<Impl::Native> native = fImpl->native;
    runOnLoopThread([native] {
        if (!native->window)
            return;
        openDisplay();
        native->window->show();
    });
}

void WindowPeer::Hide()
{
    std::shared_ptr<Impl::Native> native = fImpl->native;
    runOnLoopThread([native] {
        if (native->window)
            native->window->hide();
    });
}

void WindowPeer::Activate()
{
    std::shared_ptr<Impl::Native> native = fImpl->native;
    runOnLoopThread([native] {
        NativeWindow* window = native->window;
        if (!window || !window->shown() || !window->visible())
            return;
        window->show();  // raises a window already shown
        // Focusing a window that is not yet viewable is an X error.
        XWindowAttributes attributes;
        Window xid = fl_xid(window);
        if (XGetWindowAttributes(fl_display, xid, &attributes)
            && attributes.map_state == IsViewable)
            XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
    });
}

} // namespace host

// A window's thread takes its messages one at a time; for each it takes the
// window's lock and then the native lock, dispatches, releases both and
// wakes the loop so that it repaints. That is the one order of the two: a
// thread that holds the native lock (the loop's thread, or another window's
// in its hook) never waits for a window's lock with it, as BLooper::Lock
// lets go of it while it waits. Native callbacks only post to the window.
//
// A window that accepts a quit request stops serving, hides its native
// window (on the loop's thread) and ends its thread; its last act is to hand
// the window to the loop's thread, which joins the thread and deletes the
// window with its views and its native window.
#include "host/interface/Window.h"

#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Autolock.h"
#include "host/app/LooperQueue.h"
#include "host/driver/Driver.h"
#include "host/driver/Loop.h"
#include "host/driver/WindowPeer.h"
#include "host/interface/Button.h"
#include "host/interface/View.h"

#include <atomic>
#include <string>
#include <thread>

struct BWindow::Impl {
    // Tells this window from a later one at the same address.
    uint64 serial = nextSerial++;
    static std::atomic<uint64> nextSerial;
    BRect frame;
    std::string title;
    std::thread thread;
    std::atomic<bool> started{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> hidden{true};
    std::atomic<bool> active{false};
    BButton* defaultButton = nullptr;
};

std::atomic<uint64> BWindow::Impl::nextSerial{1};

namespace {

bool holds(const BView* view, const BHandler* handler)
{
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
        if (child == handler || holds(child, handler))
            return true;
    }
    return false;
}

} // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32)
    : BLooper(title),
      fImpl(std::make_unique<Impl>()),
      fTopView(nullptr),
      fType(type),
      fFlags(flags)
{
    fImpl->frame = frame;
    fImpl->title = title ? title : "";
    fPeer.reset(host::driver().MakeWindowPeer(this));
    fPeer->SetTitle(fImpl->title.c_str());
    fPeer->SetGeometry(frame.left, frame.top, frame.Width(), frame.Height());
    // The top view holds the window's views; it has no peer of its own, so
    // their native sides join the native window itself.
    fTopView = new BView(Bounds(), nullptr, B_FOLLOW_ALL_SIDES, 0, nullptr);
    fTopView->fIsTopView = true;
    fTopView->setWindow(this);
    if (be_app)
        be_app->addWindow(this);
}

BWindow::~BWindow()
{
    Queue().Close();
    if (fImpl->thread.joinable()) {
        if (fImpl->thread.get_id() == std::this_thread::get_id())
            fImpl->thread.detach();
        else
            fImpl->thread.join();
    }
    if (be_app)
        be_app->removeWindow(this, fImpl->started);
    host::NativeLock lock;
    delete fTopView;
    fTopView = nullptr;
    fPeer.reset();
}

void BWindow::Show()
{
    if (!fImpl->hidden.exchange(false))
        return;
    if (!fImpl->started.exchange(true)) {
        if (be_app)
            be_app->windowStarted(this);
        fImpl->thread = std::thread([this] { serveMessages(); });
    }
    fPeer->Show();
}

void BWindow::Hide()
{
    if (fImpl->hidden.exchange(true))
        return;
    fPeer->Hide();
}

bool BWindow::IsHidden() const
{
    return fImpl->hidden;
}

void BWindow::Activate(bool active)
{
    fImpl->active = active;
    if (active)
        fPeer->Activate();
    host::runInWindow(this, [this, active] { WindowActivated(active); });
}

bool BWindow::IsActive() const
{
    return fImpl->active;
}

void BWindow::SetTitle(const char* title)
{
    fImpl->title = title ? title : "";
    fPeer->SetTitle(fImpl->title.c_str());
}

const char* BWindow::Title() const
{
    return fImpl->title.c_str();
}

BRect BWindow::Frame() const
{
    return fImpl->frame;
}

BRect BWindow::Bounds() const
{
    return BRect(0, 0, fImpl->frame.Width(), fImpl->frame.Height());
}

void BWindow::MoveTo(BPoint where)
{
    MoveTo(where.x, where.y);
}

void BWindow::MoveTo(float x, float y)
{
    fImpl->frame.OffsetTo(x, y);
    BRect frame = fImpl->frame;
    fPeer->SetGeometry(frame.left, frame.top, frame.Width(), frame.Height());
}

void BWindow::ResizeTo(float width, float height)
{
    BRect& frame = fImpl->frame;
    frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    fTopView->ResizeTo(width, height);
    fPeer->SetGeometry(frame.left, frame.top, frame.Width(), frame.Height());
}

void BWindow::ResizeBy(float dw, float dh)
{
    ResizeTo(fImpl->frame.Width() + dw, fImpl->frame.Height() + dh);
}

void BWindow::AddChild(BView* child, BView* before)
{
    fTopView->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
    return fTopView->RemoveChild(child);
}

BView* BWindow::ChildAt(int32 index) const
{
    return fTopView->ChildAt(index);
}

int32 BWindow::CountChildren() const
{
    return fTopView->CountChildren();
}

BView* BWindow::FindView(const char* name) const
{
    for (int32 i = 0; i < fTopView->CountChildren(); i++) {
        if (BView* found = fTopView->ChildAt(i)->FindView(name))
            return found;
    }
    return nullptr;
}

namespace {

BView* focusIn(BView* view)
{
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
        if (child->IsFocus()) {
            // The innermost view that has it.
            BView* inner = focusIn(child);
            return inner ? inner : child;
        }
        if (BView* found = focusIn(child))
            return found;
    }
    return nullptr;
}

} // namespace

BView* BWindow::CurrentFocus() const
{
    return focusIn(fTopView);
}

void BWindow::SetDefaultButton(BButton* button)
{
    if (button && button->Window() != this)
        return;
    if (fImpl->defaultButton == button)
        return;
    fImpl->defaultButton = button;
    host::NativeLock lock;
    fPeer->SetDefaultButton(button ? static_cast<BView*>(button)->Peer() : nullptr);
}

BButton* BWindow::DefaultButton() const
{
    return fImpl->defaultButton;
}

void BWindow::FitToScreen(float fixedTop)
{
    fPeer->FitToScreen(fixedTop);
}

void BWindow::Quit()
{
    // How often the caller holds the lock; every hold is let go here.
    int held = IsLocked() ? Queue().depth : 0;
    if (!fImpl->started) {
        for (; held > 0; held--)
            Unlock();
        delete this;
        return;
    }
    if (!IsLooperThread()) {
        // The window must quit in its own thread. Once the caller lets go of
        // the lock the window may be gone: letting go is the last step.
        host::runInWindow(this, [this] { Quit(); });
        for (; held > 0; held--)
            Unlock();
        return;
    }
    fImpl->closing = true;
    // Messages still queued are dropped; the thread ends after the message
    // in hand.
    Queue().Close();
    fPeer->Hide();
}

bool BWindow::closing() const
{
    return fImpl->closing;
}

bool BWindow::started() const
{
    return fImpl->started;
}

void BWindow::stopThread()
{
    Queue().Close();
    if (fImpl->thread.joinable() && fImpl->thread.get_id() != std::this_thread::get_id())
        fImpl->thread.join();
}

bool BWindow::QuitRequested()
{
    return true;
}

void BWindow::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

void BWindow::DispatchMessage(BMessage* message, BHandler* target)
{
    if (!target)
        target = this;
    if (target == this) {
        switch (message->what) {
            case B_QUIT_REQUESTED:
                if (QuitRequested())
                    Quit();
                return;
            case host::QUIT_QUERY:
                if (QuitRequested())
                    Quit();
                else if (be_app)
                    be_app->PostMessage(host::QUIT_REFUSED);
                return;
            default:
                MessageReceived(message);
                return;
        }
    }
    // A target that has left the window since the message was posted gets
    // nothing.
    if (holds(fTopView, target))
        target->MessageReceived(message);
}

void BWindow::WindowActivated(bool)
{
}

void BWindow::serveMessages()
{
    host::LooperQueue& queue = Queue();
    queue.servingThread = std::this_thread::get_id();
    host::LooperEntry entry;
    while (queue.Wait(&entry)) {
        {
            BAutolock lock(this);
            host::NativeLock native;
            if (entry.work)
                entry.work();
            else if (entry.message)
                DispatchMessage(entry.message.get(), entry.target);
        }
        entry = host::LooperEntry();
        queue.Handled();
        host::wakeLoop();
        if (fImpl->closing)
            break;
    }
    fImpl->closing = true;
    queue.Close();
    BWindow* window = this;
    uint64 serial = fImpl->serial;
    host::runOnLoopThread([window, serial] { finish(window, serial); });
}

void BWindow::finish(BWindow* window, uint64 serial)
{
    // The window may be gone already: the application deletes every window
    // that is left when its loop ends (and another may have taken its place).
    if (!be_app || !be_app->hasWindow(window) || window->fImpl->serial != serial)
        return;
    if (window->fImpl->thread.joinable())
        window->fImpl->thread.join();
    delete window;
}

namespace host {

void runInWindow(BWindow* window, std::function<void()> work)
{
    if (!window || !work)
        return;
    LooperEntry entry;
    entry.work = std::move(work);
    window->Queue().Push(std::move(entry));
}

bool windowIsSettled(BWindow* window)
{
    return !window->started() || window->Queue().IsSettled();
}

void runInView(BView* view, std::function<void()> work)
{
    BWindow* window = view ? view->Window() : nullptr;
    if (!window || !work)
        return;
    runInWindow(window, [window, view, work] {
        if (holds(window->fTopView, view))
            work();
    });
}

} // namespace host

/*
 * Lets a test's thread drive a window that runs on a thread of its own. The window's thread
 * appends to the record of messages and the test reads it back, with fMutex between them. Views
 * are guarded by the window's lock instead, which Locked takes for the test. Tests show a window
 * first and close it last, and both steps wait for the result.
 */
#include "tests/host/interface/ControlsSupport.h"

#include "host/app/AppDefs.h"

namespace controls {

RecordingWindow::RecordingWindow(BRect frame, const char* title)
    : BWindow(frame, title, B_TITLED_WINDOW, B_WILL_ACCEPT_FIRST_CLICK)
{
}

void RecordingWindow::MessageReceived(BMessage* message)
{
    Received received;
    received.what = message->what;
    received.onWindowThread = IsLooperThread() && IsLocked();
    received.thread = std::this_thread::get_id();
    // Called before fMutex is taken, so a reader may itself ask for Messages or CountOf without
    // deadlocking.
    if (reader)
        received.text = reader();
    std::lock_guard<std::mutex> guard(fMutex);
    fMessages.push_back(received);
}

std::vector<Received> RecordingWindow::Messages()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fMessages;
}

size_t RecordingWindow::CountOf(uint32 what)
{
    std::lock_guard<std::mutex> guard(fMutex);
    size_t count = 0;
    for (const Received& received : fMessages)
        count += received.what == what ? 1 : 0;
    return count;
}

void RecordingWindow::Locked(const std::function<void()>& work)
{
    Lock();
    work();
    Unlock();
}

unsigned long showAndWait(
    testsupport::XDriver& driver, BWindow* window, const char* title, int* originX, int* originY)
{
    window->Show();
    unsigned long found = driver.WaitForWindow(title, 15);
    testsupport::WindowGeometry geometry;
    if (found && driver.Geometry(found, &geometry)) {
        *originX = geometry.x;
        *originY = geometry.y;
    }
    // Zero if the window never appeared; originX and originY are then left untouched.
    return found;
}

void closeWindow(BWindow* window)
{
    int32 before = be_app->CountWindows();
    // Quit with the window locked, rather than a posted quit request: the
    // window may be gone before PostMessage has returned to this thread.
    window->Lock();
    // Quit destroys the window and its lock, so no Unlock follows and the pointer is dead from
    // here on.
    window->Quit();
    EXPECT_TRUE(waitUntil([&] { return be_app->CountWindows() < before; }))
        << "the window did not close";
}

} // namespace controls

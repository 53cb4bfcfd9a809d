// What the controls' tests share: the test program's one application (the
// support layer's AppEnvironment), and a window that records the messages
// it receives. Real input comes from testsupport::XDriver.
// Every wait polls a condition with a generous deadline.
#pragma once

#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/interface/Window.h"
#include "tests/support/AppRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/Wait.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace controls {

using testsupport::waitUntil;

// The application, started once for the test program; windows are made
// and set up on the test's thread, then shown.
using testsupport::AppEnvironment;

struct Received {
    uint32 what = 0;
    bool onWindowThread = false;
    std::thread::id thread;
    std::string text; // whatever the window's reader read at that moment
};

// A window that records every message that reaches MessageReceived, and
// lets a test read its views with it locked. It closes on a quit request.
class RecordingWindow : public BWindow {
public:
    RecordingWindow(BRect frame, const char* title);

    void MessageReceived(BMessage* message) override;

    // Read, on the window's thread, for each message received.
    std::function<std::string()> reader;

    std::vector<Received> Messages();
    size_t CountOf(uint32 what);

    // Runs work with the window locked, from the test's thread.
    void Locked(const std::function<void()>& work);

private:
    std::mutex fMutex;
    std::vector<Received> fMessages;
};

using testsupport::pixelAt;
using testsupport::popUps;

// Shows the window and waits until it is mapped; the screen position of its
// content goes to originX, originY.
unsigned long showAndWait(
    testsupport::XDriver& driver, BWindow* window, const char* title, int* originX, int* originY);

// Quits the window and waits until it has closed.
void closeWindow(BWindow* window);

} // namespace controls

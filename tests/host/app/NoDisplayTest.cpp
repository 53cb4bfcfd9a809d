// Without an X display: everything up to the first shown window or measured
// text works, and then the program ends with one line on standard error
// that names the display, and status 1. Each case runs in a child process.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "tests/support/AppRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using testsupport::TestApplication;

class NoDisplay : public ::testing::Test {
protected:
    // The threadsafe style starts the test program afresh for the child instead of going on in a
    // forked copy, where threads of the parent would be missing while their locks might still be
    // held.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// One line, and nothing else, on standard error.
const char* kNoDisplayLine = "^knobwork: cannot open the X display: DISPLAY is not set\n$";

// The resize from 190 by 90 to 300 by 200 gives the view that follows all sides a new frame before
// anything is shown. Callers do not delete the window; their child process ends instead.
BWindow* buildWindow()
{
    BWindow* window = new BWindow(BRect(10, 10, 200, 100), "Hidden", B_TITLED_WINDOW, 0);
    BView* view = new BView(BRect(0, 0, 50, 50), "v", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    view->AddChild(new BView(BRect(5, 5, 10, 10), "inner", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0));
    window->AddChild(view);
    window->ResizeTo(300, 200);
    return window;
}

TEST_F(NoDisplay, RunQuitAndHiddenWindowsNeedNoDisplay)
{
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            TestApplication app;
            app.onReady = [] {
                // The window is built but not shown, so status 0 and an empty standard error are
                // expected.
                buildWindow();
                // _exit skips the flushing of stdio buffers, hence the explicit fflush after Run.
                be_app->Quit();
            };
            app.Run();
            fflush(stdout);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(NoDisplay, AQuitRequestNeedsNoDisplay)
{
    // Here the end comes through a posted message that the loop must serve, not through a direct
    // Quit.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            TestApplication app;
            app.onReady = [] { be_app->PostMessage(B_QUIT_REQUESTED); };
            app.Run();
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(NoDisplay, ShowingAWindowEndsWithOneLine)
{
    // If Show came back and the loop ended, _exit(0) would give status 0 and fail the check for 1.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            TestApplication app;
            app.onReady = [] { buildWindow()->Show(); };
            app.Run();
            _exit(0);
        },
        ::testing::ExitedWithCode(1), kNoDisplayLine);
}

TEST_F(NoDisplay, MeasuringTextEndsWithOneLine)
{
    // No application or window is involved: measuring a text is enough to need the display.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
            view.StringWidth("needs the font");
            _exit(0);
        },
        ::testing::ExitedWithCode(1), kNoDisplayLine);
}

TEST_F(NoDisplay, TheLineNamesTheDisplayThatFailed)
{
    // DISPLAY is set this time, so the line quotes its value. The test counts on no server
    // answering as display 987.
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":987", 1);
            TestApplication app;
            app.onReady = [] { buildWindow()->Show(); };
            app.Run();
            _exit(0);
        },
        ::testing::ExitedWithCode(1), "^knobwork: cannot open the X display \":987\"\n$");
}

} // namespace

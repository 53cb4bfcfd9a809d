// The layout window on a real display: fitting a view to a text in its own
// font, a real click on the background with and without to-front-on-click,
// and a close request that hides the window and tells the application.
#include "kits/layout/VqBGView.h"
#include "kits/layout/VqPanel.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/Font.h"
#include "host/interface/View.h"
#include "tests/support/AppRunner.h"
#include "tests/support/RootPoint.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

using testsupport::Latch;
using testsupport::rootPoint;
using testsupport::runApplication;
using testsupport::waitUntil;
using testsupport::XDriver;

namespace {

// A window that tells which thread activated it and how often.
class WatchedPanel : public VqPanel {
public:
    WatchedPanel(BPoint where, const char* title, bool toFrontOnClick)
        : VqPanel(where, nullptr, title, toFrontOnClick)
    {
    }

    void WindowActivated(bool active) override
    {
        if (active)
            activations.Set(IsLooperThread());
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == fourCC("mark"))
            be_app->PostMessage(fourCC("mark"));
        else
            VqPanel::MessageReceived(message);
    }
    void SetQuitMessage(BMessage* message) { fQuitMessage = message; }

    Latch<bool> activations; // the value: on the window's thread
};

// A view that tells where and on which thread it was clicked.
class ClickView : public BView {
public:
    explicit ClickView(BRect frame)
        : BView(frame, "click", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
    {
    }
    void MouseDown(BPoint) override { clicks.Set(Window()->IsLooperThread()); }
    Latch<bool> clicks;
};

// Collects the codes of the messages the application gets.
class RecordingApp : public testsupport::TestApplication {
public:
    void MessageReceived(BMessage* message) override
    {
        if (message->what == fourCC("quit") || message->what == fourCC("mark"))
            codes.Set(message->what), all.push_back(message->what);
        else
            TestApplication::MessageReceived(message);
    }
    Latch<uint32> codes;
    std::vector<uint32> all; // the application's thread only
};

} // namespace

TEST(VqPanelGuiTest, ViewFitsTheTextInItsOwnFont)
{
    struct {
        float size;
        BRect bounds;
        const char* text;
        float hMargin, vMargin;
        bool keepWidth, keepHeight;
    } cases[] = {
        {12, {0, 0, 0, 0}, "Choose a file", 4, 2, false, false},
        {20, {0, 0, 0, 0}, "Choose a file", 4, 2, false, false},
        {12, {0, 0, 0, 0}, "", 0, 0, false, false},
        {12, {0, 0, 600, 0}, "Choose a file", 4, 2, true, false}, // already wider
        {12, {0, 0, 0, 90}, "Wide", 1, 1, false, true},           // already taller
        {12, {0, 0, 60.7f, 90.6f}, "W", 0, 0, true, true},        // kept, cut to whole
    };
    VqPanel* panel = new VqPanel(BPoint(0, 0), nullptr, "Fit", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.size);
        BView* view = new BView(c.bounds, "text", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        view->SetFontSize(c.size);
        BFont font;
        view->GetFont(&font);
        font_height height;
        font.GetHeight(&height);
        float line = height.ascent + height.descent + height.leading;
        ASSERT_GT(line, c.size * 0.8f); // the font is really that size
        float textWidth = view->StringWidth(c.text);
        if (*c.text) {
            ASSERT_GT(textWidth, 0);
        }

        BRect result = panel->SetViewBoundsFromString(view, c.text, c.hMargin, c.vMargin);
        BRect bounds = view->Bounds();
        EXPECT_EQ(result, bounds);
        // Whole numbers, the text plus both margins rounded to the nearest.
        float width = c.keepWidth ? std::floor(c.bounds.Width())
                                  : std::floor(textWidth + 2 * c.hMargin + 0.5f);
        float fitHeight = std::floor(line + 2 * c.vMargin + 0.5f);
        float expectedHeight = c.keepHeight ? std::floor(c.bounds.Height()) : fitHeight;
        EXPECT_EQ(bounds.Width(), width);
        EXPECT_EQ(bounds.Height(), expectedHeight);
        EXPECT_GE(bounds.Height(), c.keepHeight ? expectedHeight : fitHeight);
        delete view;
    }
    delete panel;
}

namespace {

// Clicks the background of a shown window, then a view in it, and returns
// how often the window was activated by then.
void clickBackground(bool toFrontOnClick, int* activations, bool* onWindowThread)
{
    WatchedPanel* panel = nullptr;
    ClickView* target = nullptr;
    const char* title = toFrontOnClick ? "Background on" : "Background off";
    runApplication(
        [&] {
            panel = new WatchedPanel(BPoint(100, 100), title, toFrontOnClick);
            target = new ClickView(panel->NextFrameRight(40, 40));
            panel->AddChild(target);
            // Room of the background's own right of the view.
            panel->ResizeTo(200, 100);
            panel->Show();
        },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            unsigned long xid = x.WaitForWindow(title);
            ASSERT_NE(xid, 0u);
            int bx, by, vx, vy;
            rootPoint(x, xid, panel->Background(), BPoint(150, 50), &bx, &by);
            rootPoint(x, xid, target, BPoint(20, 20), &vx, &vy);
            x.Click(bx, by);
            x.Click(vx, vy);
            // Clicks are served in order: once the view has its click, the
            // background has had its own.
            ASSERT_TRUE(target->clicks.Wait(10));
            EXPECT_TRUE(target->clicks.Value());
            if (toFrontOnClick) {
                EXPECT_TRUE(panel->activations.Wait(10));
            }
            *activations = panel->activations.Count();
            *onWindowThread = panel->activations.Value();
        });
}

} // namespace

TEST(VqPanelGuiTest, BackgroundClickActivatesOnlyWhenAskedTo)
{
    int activations = -1;
    bool onWindowThread = false;
    clickBackground(true, &activations, &onWindowThread);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(onWindowThread);

    clickBackground(false, &activations, &onWindowThread);
    EXPECT_EQ(activations, 0);
}

TEST(VqPanelGuiTest, CloseRequestHidesAndPostsTheQuitMessageOnce)
{
    RecordingApp app;
    WatchedPanel* panel = nullptr;
    std::atomic<bool> hidden{false};
    runApplication(
        [&] {
            panel = new WatchedPanel(BPoint(120, 120), "Closing", false);
            panel->AddChild(new ClickView(panel->NextFrameRight(40, 40)));
            panel->SetQuitMessage(new BMessage(fourCC("quit")));
            panel->Show();
        },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            unsigned long xid = x.WaitForWindow("Closing");
            ASSERT_NE(xid, 0u);
            // The close box, as a window manager sends it.
            x.SendDeleteWindow(xid);
            ASSERT_TRUE(app.codes.Wait(10));
            EXPECT_EQ(app.codes.Value(), fourCC("quit"));
            EXPECT_TRUE(x.WaitUntilUnmapped(xid));
            panel->Lock();
            hidden = panel->IsHidden();
            panel->Unlock();

            // Hidden, not closed: it still serves its messages. A second
            // request posts nothing, the message went with the first.
            panel->PostMessage(B_QUIT_REQUESTED);
            panel->PostMessage(fourCC("mark"));
            ASSERT_TRUE(app.codes.Wait(10, 2));
            EXPECT_EQ(app.codes.Value(), fourCC("mark"));
        },
        &app);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(app.all, (std::vector<uint32>{fourCC("quit"), fourCC("mark")}));
}

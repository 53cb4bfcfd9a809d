// The labelled slider in a shown window, under real input: a drag of the
// thumb goes through the value logic on the window's thread, and a click on
// the box's background reaches the view that holds the slider.
#include "kits/layout/VqPanel.h"
#include "kits/slider/VqSlider.h"
#include "kits/slider/_VqCntrlSldr.h"

#include "host/interface/StringView.h"
#include "host/interface/View.h"
#include "tests/support/AppRunner.h"
#include "tests/support/RootPoint.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

using testsupport::Latch;
using testsupport::rootPoint;
using testsupport::runApplication;
using testsupport::XDriver;

namespace {

// Keeps every hook call with the thread it came on.
class WatchedSlider : public VqSlider {
public:
    using VqSlider::VqSlider;
    void ValueAct(int32 value) override { record(double(value), false); }
    void ValueAct(float value) override { record(double(value), true); }

    struct Call {
        double value;
        bool fractional;
        bool onWindowThread;
    };
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fCalls;
    }
    Latch<double> last;

private:
    void record(double value, bool fractional)
    {
        bool onWindowThread = Window() != nullptr && Window()->IsLooperThread();
        {
            std::lock_guard<std::mutex> guard(fMutex);
            fCalls.push_back({value, fractional, onWindowThread});
        }
        last.Set(value);
    }
    std::mutex fMutex;
    std::vector<Call> fCalls;
};

// Tells where, and on which thread, a click reached it.
class Holder : public BView {
public:
    explicit Holder(BRect frame) : BView(frame, "holder", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
    {
    }
    void MouseDown(BPoint where) override
    {
        onWindowThread = Window()->IsLooperThread();
        clicks.Set(where);
    }
    bool onWindowThread = false;
    Latch<BPoint> clicks;
};

class ActivatedPanel : public VqPanel {
public:
    using VqPanel::VqPanel;
    void WindowActivated(bool active) override
    {
        if (active)
            activations.Set(IsLooperThread());
    }
    Latch<bool> activations;
};

// Drags the slider's thumb by dx pixels.
void dragThumb(XDriver& x, unsigned long xid, VqSlider* slider, float dx)
{
    BView* control = slider->FindView("slider");
    control->Window()->Lock();
    BRect thumb = static_cast<_VqCntrlSldr*>(control)->ThumbFrame();
    control->Window()->Unlock();
    BPoint middle((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    int fromX, fromY, toX, toY;
    rootPoint(x, xid, control, middle, &fromX, &fromY);
    rootPoint(x, xid, control, middle + BPoint(dx, 0), &toX, &toY);
    x.Drag(fromX, fromY, toX, toY, 12);
}

} // namespace

TEST(VqSliderGuiTest, DragReachesTheHooksOnTheWindowsThread)
{
    ActivatedPanel* panel = nullptr;
    WatchedSlider* whole = nullptr;
    WatchedSlider* ratio = nullptr;
    int32 level = 50;
    float fraction = 0.5f;
    struct Seen {
        int32 level;
        float fraction;
        int32 position;
        std::string levelText, ratioText;
    } seen{};
    // Taken before the application ends, which deletes the window.
    std::vector<WatchedSlider::Call> wholeCalls;
    std::vector<WatchedSlider::Call> ratioCalls;

    testing::internal::CaptureStdout(); // the fractional slider's line
    runApplication(
        [&] {
            panel = new ActivatedPanel(BPoint(60, 60), nullptr, "Drag", false);
            whole = new WatchedSlider(panel->NextBelowAtLeft(300, 10), 0, 100, &level, "Level",
                nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP);
            panel->AddChild(whole);
            ratio = new WatchedSlider(panel->NextBelowAtLeft(300, 10), 0.0f, 1.0f, &fraction,
                "Ratio", nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP);
            panel->AddChild(ratio);
            panel->Show();
        },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            unsigned long xid = x.WaitForWindow("Drag");
            ASSERT_NE(xid, 0u);

            // Past the right end: the last value is the maximum.
            dragThumb(x, xid, whole, 400);
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return whole->last.Count() > 0 && whole->last.Value() == 100.0; }));
            // Part of the way: some value between, rounded to two decimals.
            dragThumb(x, xid, ratio, -61);
            ASSERT_TRUE(ratio->last.Wait(10));
            // The release is the drag's last report; wait for the thumb to
            // rest on the value's own position.
            ASSERT_TRUE(testsupport::waitUntil([&] {
                panel->Lock();
                int32 position = ratio->Value();
                float value = fraction;
                panel->Unlock();
                return position == int32(value * 1000 + 0.5f) && value < 0.5f;
            }));
            panel->Lock();
            seen = {level, fraction, ratio->Value(),
                static_cast<BStringView*>(whole->FindView("value"))->Text(),
                static_cast<BStringView*>(ratio->FindView("value"))->Text()};
            panel->Unlock();
            wholeCalls = whole->Calls();
            ratioCalls = ratio->Calls();
        });
    fflush(stdout);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(seen.level, 100);
    EXPECT_EQ(seen.levelText, "100");
    EXPECT_GT(seen.fraction, 0.0f);
    EXPECT_LT(seen.fraction, 0.5f);
    // Two decimals: the value is a whole number of hundredths, the thumb
    // on its position and the read-out shows it.
    EXPECT_NEAR(seen.fraction * 100, std::round(seen.fraction * 100), 1e-3);
    EXPECT_EQ(seen.position, int32(std::lround(seen.fraction * 1000)));
    char text[16];
    snprintf(text, sizeof text, "%.2f", double(seen.fraction));
    EXPECT_EQ(seen.ratioText, text);

    ASSERT_FALSE(wholeCalls.empty());
    ASSERT_FALSE(ratioCalls.empty());
    for (const auto& call : wholeCalls) {
        EXPECT_TRUE(call.onWindowThread);
        EXPECT_FALSE(call.fractional);
        EXPECT_GE(call.value, 50);
    }
    for (const auto& call : ratioCalls) {
        EXPECT_TRUE(call.onWindowThread);
        EXPECT_TRUE(call.fractional);
        EXPECT_NEAR(call.value * 100, std::round(call.value * 100), 1e-3);
    }
    EXPECT_EQ(wholeCalls.back().value, 100);
    EXPECT_FLOAT_EQ(float(ratioCalls.back().value), seen.fraction);
}

TEST(VqSliderGuiTest, ClickOnTheBoxReachesTheViewHoldingTheSlider)
{
    ActivatedPanel* panel = nullptr;
    Holder* holder = nullptr;
    VqSlider* held = nullptr;
    VqSlider* loose = nullptr;
    runApplication(
        [&] {
            panel = new ActivatedPanel(BPoint(60, 60), nullptr, "Box click", true);
            holder = new Holder(panel->NextBelowAtLeft(320, 80));
            held = new VqSlider(BRect(10, 10, 310, 20), 0, 10, nullptr, "Held", nullptr,
                B_FOLLOW_LEFT | B_FOLLOW_TOP);
            holder->AddChild(held);
            panel->AddChild(holder);
            // Straight on the window's background.
            loose = new VqSlider(panel->NextBelowAtLeft(300, 10), 0, 10, nullptr, nullptr, nullptr,
                B_FOLLOW_LEFT | B_FOLLOW_TOP);
            panel->AddChild(loose);
            panel->Show();
        },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            unsigned long xid = x.WaitForWindow("Box click");
            ASSERT_NE(xid, 0u);

            // Left of the control, below the label line: the box's own.
            BView* box = held->FindView("border");
            panel->Lock();
            float below = held->FindView("slider")->Frame().top + 6;
            panel->Unlock();
            int rx, ry;
            rootPoint(x, xid, box, BPoint(3, below), &rx, &ry);
            x.Click(rx, ry);
            ASSERT_TRUE(holder->clicks.Wait(10));
            EXPECT_EQ(holder->clicks.Value(), BPoint(3, below));
            EXPECT_TRUE(holder->onWindowThread);
            EXPECT_EQ(panel->activations.Count(), 0); // the holder took it

            // On the background view, the window comes to the front.
            rootPoint(x, xid, loose->FindView("border"), BPoint(3, 10), &rx, &ry);
            x.Click(rx, ry);
            ASSERT_TRUE(panel->activations.Wait(10));
            EXPECT_TRUE(panel->activations.Value());
        });
}

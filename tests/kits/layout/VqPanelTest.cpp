// The layout window's arithmetic, on windows that are built but never shown:
// where each placement puts the next view, how AddChild grows a view and the
// window, and the margins.
#include "kits/layout/VqBGView.h"
#include "kits/layout/VqPanel.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/View.h"

#include <gtest/gtest.h>

#include <ostream>

static std::ostream& operator<<(std::ostream& out, const BRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// A view with a fixed preferred size, which remembers whether it was in a
// window when it was asked for it.
class FixedView : public BView {
public:
    FixedView(BRect frame, float preferredWidth, float preferredHeight)
        : BView(frame, "fixed", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
          fPreferredWidth(preferredWidth),
          fPreferredHeight(preferredHeight)
    {
    }

    void GetPreferredSize(float* width, float* height) override
    {
        askedInWindow = Window() != nullptr;
        *width = fPreferredWidth;
        *height = fPreferredHeight;
    }

    bool askedInWindow = false;

private:
    float fPreferredWidth;
    float fPreferredHeight;
};

// Opens the protected members a subclass may set directly.
class TestPanel : public VqPanel {
public:
    using VqPanel::VqPanel;
    void SetQuitMessage(BMessage* message) { fQuitMessage = message; }
    void SetAll(float margin, float padding)
    {
        fLeftMargin = fTopMargin = margin;
        fHPadding = fVPadding = padding;
    }
};

enum Placement { RIGHT, BELOW, RIGHT_AT_TOP, BELOW_AT_LEFT };

const char* placementName(Placement p)
{
    switch (p) {
        case RIGHT:
            return "NextFrameRight";
        case BELOW:
            return "NextFrameBelow";
        case RIGHT_AT_TOP:
            return "NextRightAtTop";
        case BELOW_AT_LEFT:
            return "NextBelowAtLeft";
    }
    return "?";
}

BRect place(VqPanel& panel, Placement p, float width, float height)
{
    switch (p) {
        case RIGHT:
            return panel.NextFrameRight(width, height);
        case BELOW:
            return panel.NextFrameBelow(width, height);
        case RIGHT_AT_TOP:
            return panel.NextRightAtTop(width, height);
        case BELOW_AT_LEFT:
            return panel.NextBelowAtLeft(width, height);
    }
    return BRect();
}

int param;

class VqPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel = new TestPanel(BPoint(100, 80), &param, "Layout", false); }
    void TearDown() override { delete panel; }
    TestPanel* panel = nullptr;
};

} // namespace

TEST_F(VqPanelTest, NewWindowStartsEmptyWithTheDefaults)
{
    EXPECT_EQ(panel->LastFrame(), BRect(0, 0, -1, -1));
    EXPECT_FALSE(panel->LastFrame().IsValid());
    EXPECT_EQ(panel->LastLeft(), 0.0f);
    EXPECT_EQ(panel->LastTop(), 0.0f);
    EXPECT_EQ(panel->LastRight(), -1.0f);
    EXPECT_EQ(panel->LastBottom(), -1.0f);
    EXPECT_EQ(panel->Margins(), BPoint(10, 10));
    EXPECT_EQ(panel->Padding(), BPoint(5, 5));
    EXPECT_EQ(panel->Param(), &param);
    EXPECT_FALSE(panel->ToFrontOnClick());
    EXPECT_EQ(panel->Type(), B_TITLED_WINDOW);
    EXPECT_EQ(panel->Flags(), uint32(B_WILL_ACCEPT_FIRST_CLICK));
    EXPECT_STREQ(panel->Title(), "Layout");

    // Built at a point: no size yet, and the background covers it all.
    EXPECT_EQ(panel->Bounds(), BRect(0, 0, 0, 0));
    VqBGView* background = panel->Background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(panel->ChildAt(0), background);
    EXPECT_EQ(panel->CountChildren(), 1);
    EXPECT_STREQ(background->Name(), "base");
    EXPECT_EQ(background->Frame(), BRect(0, 0, 0, 0));
    EXPECT_EQ(background->ResizingMode(), uint32(B_FOLLOW_ALL_SIDES));
    EXPECT_EQ(background->Flags(), uint32(B_WILL_DRAW));
}

TEST(VqPanelFrameTest, BackgroundCoversAWindowBuiltWithAFrame)
{
    VqPanel* panel = new VqPanel(BRect(50, 60, 250, 160), nullptr, "Framed", true);
    EXPECT_EQ(panel->Bounds(), BRect(0, 0, 200, 100));
    EXPECT_EQ(panel->Background()->Frame(), BRect(0, 0, 200, 100));
    EXPECT_TRUE(panel->ToFrontOnClick());
    EXPECT_EQ(panel->Param(), nullptr);
    delete panel;
}

namespace {

struct PlacementCase {
    Placement placement;
    float margin, padding; // all four set alike; 0: the window's defaults
    BRect last;            // invalid: nothing placed yet
    float width, height;
    BRect expected;
    BRect lastAfter; // the reference afterwards
};

const BRect kNone(0, 0, -1, -1);

const PlacementCase placementCases[] = {
    // Nothing placed: every placement starts at the margins, and stores a
    // starting point that lies one padding before them.
    {RIGHT, 0, 0, kNone, 100, 20, {10, 10, 110, 30}, {5, 10, 5, 10}},
    {RIGHT_AT_TOP, 0, 0, kNone, 100, 20, {10, 10, 110, 30}, {5, 10, 5, 10}},
    {BELOW, 0, 0, kNone, 100, 20, {10, 10, 110, 30}, {10, 5, 10, 5}},
    {BELOW_AT_LEFT, 0, 0, kNone, 100, 20, {10, 10, 110, 30}, {10, 5, 10, 5}},
    // The panel's own margins and padding.
    {RIGHT, 2, 2, kNone, 100, 20, {2, 2, 102, 22}, {0, 2, 0, 2}},
    {BELOW, 2, 2, kNone, 100, 20, {2, 2, 102, 22}, {2, 0, 2, 0}},
    {RIGHT_AT_TOP, 2, 2, kNone, 100, 20, {2, 2, 102, 22}, {0, 2, 0, 2}},
    {BELOW_AT_LEFT, 2, 2, kNone, 100, 20, {2, 2, 102, 22}, {2, 0, 2, 0}},
    // From a given last frame, which the placement leaves alone.
    {RIGHT, 0, 0, {40, 50, 140, 70}, 50, 20, {145, 50, 195, 70}, {40, 50, 140, 70}},
    {RIGHT_AT_TOP, 0, 0, {40, 50, 140, 70}, 50, 20, {145, 10, 195, 30}, {40, 50, 140, 70}},
    {BELOW, 0, 0, {40, 50, 140, 70}, 50, 20, {40, 75, 90, 95}, {40, 50, 140, 70}},
    {BELOW_AT_LEFT, 0, 0, {40, 50, 140, 70}, 50, 20, {10, 75, 60, 95}, {40, 50, 140, 70}},
    // Sizes are not checked: a negative width inverts the frame.
    {RIGHT, 0, 0, {40, 50, 140, 70}, -1, 0, {145, 50, 144, 50}, {40, 50, 140, 70}},
    {BELOW, 0, 0, kNone, 0, -5, {10, 10, 10, 5}, {10, 5, 10, 5}},
    // A last frame that is empty but valid (a point) is a reference.
    {BELOW_AT_LEFT, 0, 0, {30, 30, 30, 30}, 10, 10, {10, 35, 20, 45}, {30, 30, 30, 30}},
    // Only a last frame inverted in either direction starts over.
    {RIGHT, 0, 0, {40, 50, 39, 70}, 10, 10, {10, 10, 20, 20}, {5, 10, 5, 10}},
    {BELOW, 0, 0, {40, 50, 140, 49}, 10, 10, {10, 10, 20, 20}, {10, 5, 10, 5}},
};

} // namespace

TEST_F(VqPanelTest, PlacementsFromTheLastFrame)
{
    for (const PlacementCase& c : placementCases) {
        SCOPED_TRACE(testing::Message()
            << placementName(c.placement) << " from " << c.last << " margin " << c.margin
            << " size " << c.width << "x" << c.height);
        if (c.margin != 0)
            panel->SetAll(c.margin, c.padding);
        else
            panel->SetAll(10, 5);
        panel->SetLastFrame(c.last);
        EXPECT_EQ(place(*panel, c.placement, c.width, c.height), c.expected);
        EXPECT_EQ(panel->LastFrame(), c.lastAfter);
        // The frame returned is not recorded: asking again gives the same.
        EXPECT_EQ(place(*panel, c.placement, c.width, c.height), c.expected);
    }
}

TEST_F(VqPanelTest, SettersStoreWhatThePlacementsUse)
{
    panel->SetMargins(BPoint(3, 7));
    EXPECT_EQ(panel->LeftMargin(), 3.0f);
    EXPECT_EQ(panel->TopMargin(), 7.0f);
    panel->SetPadding(4, 6);
    EXPECT_EQ(panel->Padding(), BPoint(4, 6));
    // 4 is the horizontal gap, 6 the vertical one.
    panel->SetLastFrame(20, 30, 40, 50);
    EXPECT_EQ(panel->NextFrameRight(10, 10), BRect(44, 30, 54, 40));
    EXPECT_EQ(panel->NextFrameBelow(10, 10), BRect(20, 56, 30, 66));
    EXPECT_EQ(panel->NextRightAtTop(10, 10), BRect(44, 7, 54, 17));
    EXPECT_EQ(panel->NextBelowAtLeft(10, 10), BRect(3, 56, 13, 66));

    panel->SetMargins(12, 14);
    panel->SetPadding(BPoint(1, 9));
    EXPECT_EQ(panel->Margins(), BPoint(12, 14));
    EXPECT_EQ(panel->Padding(), BPoint(1, 9));
    panel->SetLastFrame(BRect(0, 0, -1, -1));
    EXPECT_EQ(panel->NextFrameRight(10, 10), BRect(12, 14, 22, 24));
    EXPECT_EQ(panel->LastFrame(), BRect(11, 14, 11, 14));
}

namespace {

struct AddCase {
    const char* what;
    BRect window; // invalid: built at a point
    BRect frame;  // the view's frame as made
    float preferredWidth, preferredHeight;
    BRect expectedFrame;
    float windowWidth, windowHeight;
};

const AddCase addCases[] = {
    {"fits its frame, window grows to it with the margins", kNone, {10, 10, 110, 30}, 0, 0,
        {10, 10, 110, 30}, 120, 40},
    {"inverted width grows to the preferred width only", kNone, {10, 10, 9, 30}, 80, 18,
        {10, 10, 90, 30}, 100, 40},
    {"preferred size smaller both ways keeps the frame", kNone, {10, 10, 110, 30}, 40, 10,
        {10, 10, 110, 30}, 120, 40},
    {"preferred height larger grows the height alone", kNone, {10, 10, 110, 30}, 50, 44,
        {10, 10, 110, 54}, 120, 64},
    {"the invalid start frame grows to the preferred size", kNone, {0, 0, -1, -1}, 60, 20,
        {0, 0, 60, 20}, 70, 30},
    {"inside a larger window leaves the window's size", {100, 100, 400, 300}, {10, 10, 110, 30}, 50,
        10, {10, 10, 110, 30}, 300, 200},
    {"past the right edge only grows the width", {100, 100, 400, 300}, {250, 10, 320, 30}, 0, 0,
        {250, 10, 320, 30}, 330, 200},
    {"past the bottom edge only grows the height", {100, 100, 400, 300}, {10, 180, 60, 240}, 0, 0,
        {10, 180, 60, 240}, 300, 250},
};

} // namespace

TEST(VqPanelAddChildTest, GrowsTheChildAndTheWindow)
{
    for (const AddCase& c : addCases) {
        SCOPED_TRACE(c.what);
        VqPanel* panel = c.window.IsValid() ? new VqPanel(c.window, nullptr, "Add", false)
                                            : new VqPanel(BPoint(0, 0), nullptr, "Add", false);
        FixedView* view = new FixedView(c.frame, c.preferredWidth, c.preferredHeight);
        panel->AddChild(view);

        EXPECT_TRUE(view->askedInWindow);
        EXPECT_EQ(view->Parent(), panel->Background());
        EXPECT_EQ(view->Frame(), c.expectedFrame);
        EXPECT_EQ(panel->LastFrame(), c.expectedFrame);
        EXPECT_EQ(panel->Bounds(), BRect(0, 0, c.windowWidth, c.windowHeight));
        EXPECT_EQ(panel->Background()->Bounds(), panel->Bounds());
        delete panel;
    }
}

TEST_F(VqPanelTest, RowAndColumnOfAddedViews)
{
    // A row of two, then a new row at the left margin below the taller one
    // as it ended up after growing, then a column at the top.
    FixedView* first = new FixedView(panel->NextFrameRight(50, 20), 0, 0);
    panel->AddChild(first);
    FixedView* second = new FixedView(panel->NextFrameRight(30, 10), 30, 40);
    panel->AddChild(second);
    EXPECT_EQ(second->Frame(), BRect(65, 10, 95, 50));
    panel->SetLastFrame(panel->MarginRect());
    FixedView* third = new FixedView(panel->NextBelowAtLeft(20, 20), 0, 0);
    panel->AddChild(third);
    EXPECT_EQ(third->Frame(), BRect(10, 55, 30, 75));
    FixedView* fourth = new FixedView(panel->NextRightAtTop(10, 10), 0, 0);
    panel->AddChild(fourth);
    EXPECT_EQ(fourth->Frame(), BRect(35, 10, 45, 20));
    // The window never shrank: it still holds the second view's right edge.
    EXPECT_EQ(panel->Bounds(), BRect(0, 0, 105, 85));
    EXPECT_EQ(panel->Background()->CountChildren(), 4);
}

TEST(VqPanelMarginRectTest, BoundsLessTheMargins)
{
    struct {
        BRect window;
        float margin;
        BRect expected;
    } cases[] = {
        {{0, 0, 120, 40}, 10, {10, 10, 110, 30}},
        {{30, 30, 150, 70}, 10, {10, 10, 110, 30}}, // the window's own origin
        {{0, 0, 0, 0}, 2, {2, 2, -2, -2}},          // an empty window: invalid
    };
    for (const auto& c : cases) {
        VqPanel* panel = new VqPanel(c.window, nullptr, "Margins", false);
        panel->SetMargins(c.margin, c.margin);
        EXPECT_EQ(panel->MarginRect(), c.expected);
        delete panel;
    }
    VqPanel* panel = new VqPanel(BRect(0, 0, 120, 40), nullptr, "Margins", false);
    panel->SetMargins(3, 7);
    EXPECT_EQ(panel->MarginRect(), BRect(3, 7, 117, 33));
    // Placing below the margin rectangle opens a row at the current height.
    panel->SetLastFrame(panel->MarginRect());
    EXPECT_EQ(panel->NextBelowAtLeft(10, 10).top, 40 - 7 + 5.0f);
    delete panel;
}

TEST_F(VqPanelTest, FontOperationsActOnTheBackground)
{
    panel->SetFontSize(21);
    BFont font;
    panel->Background()->GetFont(&font);
    EXPECT_EQ(font.Size(), 21.0f);

    BFont bigger;
    bigger.SetSize(30);
    panel->SetFont(&bigger, B_FONT_ALL);
    BFont got;
    panel->GetFont(&got);
    EXPECT_EQ(got.Size(), 30.0f);
    panel->Background()->GetFont(&font);
    EXPECT_EQ(font.Size(), 30.0f);
}

TEST(VqPanelQuitMessageTest, AnUnpostedQuitMessageGoesWithTheWindow)
{
    static int deleted;
    struct CountedMessage : BMessage {
        CountedMessage() : BMessage(fourCC("quit")) {}
        ~CountedMessage() override { deleted++; }
    };
    deleted = 0;
    TestPanel* panel = new TestPanel(BPoint(0, 0), nullptr, "Quit", false);
    panel->SetQuitMessage(new CountedMessage);
    EXPECT_EQ(deleted, 0);
    delete panel;
    EXPECT_EQ(deleted, 1);
}

#ifndef NDEBUG
// Where the build keeps its asserts, a background view that finds itself in
// a window other than a layout window stops at the assert that names the
// mistake, instead of reading that window as a layout window.
TEST(VqBGViewDeathTest, AClickInAWindowOtherThanALayoutWindowStopsAtTheAssert)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            BWindow* window = new BWindow(BRect(0, 0, 99, 99), "plain", B_TITLED_WINDOW, 0);
            VqBGView* background = new VqBGView(BRect(0, 0, 99, 99));
            window->AddChild(background);
            background->MouseDown(BPoint(1, 1));
        },
        "background view outside a VqPanel");
}
#endif

// Frames, bounds and resizing modes of views and windows that are never
// shown, and the native rectangles the views hand to their peers.
#include "host/driver/Geometry.h"
#include "host/driver/ViewPeer.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

::testing::AssertionResult sameRect(const BRect& got, const BRect& expected)
{
    // The comparison is exact, with no tolerance. That works because the frames used here are
    // whole numbers, which a float holds without rounding.
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "(" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom
        << ") instead of (" << expected.left << ", " << expected.top << ", " << expected.right
        << ", " << expected.bottom << ")";
}

// A peer that draws nothing and remembers where its view told it to be.
class RecordingPeer : public host::ViewPeer {
public:
    void Place(int x, int y, int w, int h) override
    {
        // Each call overwrites the last one, so a test reads only the newest rectangle and has to
        // check it before the next move or resize.
        placed = {x, y, w, h};
        places++;
    }
    void SetHidden(bool) override {}
    void FontChanged(float) override {}
    void Redraw() override {}
    void Focus(bool) override {}
    bool HasFocus() const override { return false; }
    void SetToolTip(const char*) override {}
    struct {
        int x, y, w, h;
    } placed = {0, 0, 0, 0};
    int places = 0;
};

// The view owns its peer and deletes it with itself.
class RecordedView : public BView {
public:
    RecordedView(BRect frame, RecordingPeer* peer, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP)
        : BView(frame, "recorded", mode, 0, peer),
          fRecorder(peer)
    {
    }
    // Borrowed from the base class, which owns the peer: the pointer is good only as long as this
    // view lives.
    RecordingPeer* fRecorder;
};

TEST(BView, FrameIsInParentCoordinatesAndBoundsAtTheOrigin)
{
    BView parent(BRect(10, 20, 210, 120), "parent", B_FOLLOW_NONE, 0);
    // The child is on the heap because its parent deletes it. The parent can be on the stack since
    // nothing else owns it.
    BView* child = new BView(BRect(5, 6, 55, 36), "child", B_FOLLOW_NONE, 0);
    EXPECT_TRUE(sameRect(child->Bounds(), BRect(0, 0, 50, 30))); // before attaching
    parent.AddChild(child);
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_TRUE(sameRect(child->Frame(), BRect(5, 6, 55, 36)));
    EXPECT_TRUE(sameRect(parent.Bounds(), BRect(0, 0, 200, 100)));
    // Adds the left top of the child's own frame: 1 + 5 = 6 and 1 + 6 = 7.
    EXPECT_EQ(child->ConvertToParent(BPoint(1, 1)), BPoint(6, 7));
    // Outside a window the screen is the root view's parent.
    EXPECT_EQ(child->ConvertToScreen(BPoint(1, 1)), BPoint(16, 27));
    // The screen point adds the offsets of both levels, 1 + 5 + 10 = 16 and 1 + 6 + 20 = 27, and
    // the way back has to subtract the same ones.
    EXPECT_EQ(child->ConvertFromScreen(BPoint(16, 27)), BPoint(1, 1));

    child->MoveTo(BPoint(0, 1));
    EXPECT_TRUE(sameRect(child->Frame(), BRect(0, 1, 50, 31)));
    // A size of 0 puts right on left and bottom on top. That is a valid frame, and the next
    // ResizeBy grows from it.
    child->ResizeTo(0, 0);
    EXPECT_TRUE(sameRect(child->Frame(), BRect(0, 1, 0, 1)));
    child->ResizeBy(7, 8);
    child->MoveBy(1, 1);
    EXPECT_TRUE(sameRect(child->Frame(), BRect(1, 2, 8, 10)));
    EXPECT_TRUE(sameRect(child->Bounds(), BRect(0, 0, 7, 8)));
}

#ifndef NDEBUG
// Programmer errors stop the program with their message, in the builds that
// keep asserts (the sanitizer build among them).
TEST(BViewDeathTest, AViewIsAddedOnlyWhereItHasNoParentYet)
{
    BView first(BRect(0, 0, 100, 100), "first", B_FOLLOW_NONE, 0);
    BView second(BRect(0, 0, 100, 100), "second", B_FOLLOW_NONE, 0);
    BView* child = new BView(BRect(0, 0, 10, 10), "child", B_FOLLOW_NONE, 0);
    first.AddChild(child);
    // EXPECT_DEATH runs its statement in a child process, so the refused AddChild changes nothing
    // here: the child still belongs to first, which deletes it at the end of the test.
    EXPECT_DEATH(second.AddChild(child), "a view added while it has a parent of its own");
    EXPECT_DEATH(second.AddChild(&second), "a view added to itself");
    EXPECT_EQ(child->Parent(), &first);
}
#endif

TEST(BView, APlainViewPrefersItsCurrentSize)
{
    BView view(BRect(3, 4, 53, 24), "v", B_FOLLOW_NONE, 0);
    // Both start at -1, which no size here has, so a value that was never filled in would show.
    float width = -1, height = -1;
    view.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 20);
}

TEST(ResizingModes, HaveTheirValues)
{
    // Horizontal and vertical modes are joined with a bitwise or, so their bits must not disturb
    // each other. Comparing with literal numbers notices a changed constant even where all the
    // code using it changed along.
    EXPECT_EQ(B_FOLLOW_LEFT | B_FOLLOW_TOP, 0x1212u);
    EXPECT_EQ(B_FOLLOW_ALL_SIDES, 0x1234u);
    EXPECT_EQ(B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, 0x1434u);
}

struct ModeCase {
    // Printed when a check fails, since all the rows run inside one test.
    const char* name;
    uint32 mode;
    BRect expected; // the child's frame after the parent grew by (40, 30)
};

// The parent is (0, 0, 200, 100); the child starts at (10, 20, 60, 50).
const ModeCase modeCases[] = {
    {"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 20, 60, 50)},
    {"all sides", B_FOLLOW_ALL_SIDES, BRect(10, 20, 100, 80)},
    {"right, top and bottom", B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, BRect(50, 20, 100, 80)},
    {"left and right, top", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 20, 100, 50)},
    {"left, bottom", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, BRect(10, 50, 60, 80)},
    {"centred", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(30, 35, 80, 65)},
    {"none", B_FOLLOW_NONE, BRect(10, 20, 60, 50)},
};

TEST(ResizingModes, AreAppliedWhenTheParentGrows)
{
    for (const ModeCase& c : modeCases) {
        BView parent(BRect(0, 0, 200, 100), "parent", B_FOLLOW_NONE, 0);
        BView* child = new BView(BRect(10, 20, 60, 50), "child", c.mode, 0);
        parent.AddChild(child);
        // The parent becomes 240 by 130. An edge that follows right moves by 40, one that follows
        // bottom by 30, one that follows left or top stays, and a centred child moves by half the
        // growth. For "right, top and bottom", left is 10 + 40 = 50, right 60 + 40 = 100, top
        // stays 20 and bottom is 50 + 30 = 80. For "centred", left is 10 + 20 = 30 and top 20 + 15
        // = 35.
        parent.ResizeBy(40, 30);
        EXPECT_TRUE(sameRect(child->Frame(), c.expected)) << c.name;
        // Shrinking back restores the frame.
        parent.ResizeBy(-40, -30);
        EXPECT_TRUE(sameRect(child->Frame(), BRect(10, 20, 60, 50))) << c.name;
    }
}

TEST(ResizingModes, HoldForAModeSetLaterAChildPutBeforeAnotherAndNotForAChildTakenOut)
{
    for (const ModeCase& c : modeCases) {
        BView parent(BRect(0, 0, 200, 100), "parent", B_FOLLOW_NONE, 0);
        // Added with a mode that does follow, or one that does not, and
        // given its own afterwards.
        BView* fromAll = new BView(BRect(10, 20, 60, 50), "from all", B_FOLLOW_ALL_SIDES, 0);
        // A parent that noted only at AddChild which children follow would pass over this one
        // after its mode has changed.
        BView* fromNone = new BView(BRect(10, 20, 60, 50), "from none", B_FOLLOW_NONE, 0);
        parent.AddChild(fromAll);
        parent.AddChild(fromNone);
        fromAll->SetResizingMode(c.mode);
        fromNone->SetResizingMode(c.mode);
        // Put first, before both.
        BView* first = new BView(BRect(10, 20, 60, 50), "first", c.mode, 0);
        // The second argument names the sibling to insert before, so the order is now first,
        // fromAll, fromNone.
        parent.AddChild(first, fromAll);
        ASSERT_EQ(parent.ChildAt(0), first);
        // Taken out (and kept): the parent no longer moves it.
        BView* out = new BView(BRect(10, 20, 60, 50), "out", B_FOLLOW_ALL_SIDES, 0);
        parent.AddChild(out, fromNone);
        // This must succeed before the unique_ptr takes the view. If it fails, the test returns
        // here with the view still the parent's to delete, and a second owner would delete it
        // twice.
        ASSERT_TRUE(parent.RemoveChild(out));
        std::unique_ptr<BView> keep(out);
        // Taken out by its deletion.
        BView* gone = new BView(BRect(10, 20, 60, 50), "gone", B_FOLLOW_ALL_SIDES, 0);
        parent.AddChild(gone);
        // Deleting a view that is still attached has to take it off its parent's list, or the
        // resize below would reach freed memory.
        delete gone;

        parent.ResizeBy(40, 30);
        for (BView* child : {fromAll, fromNone, first})
            EXPECT_TRUE(sameRect(child->Frame(), c.expected)) << c.name << ", " << child->Name();
        // Had the parent still moved it, all sides would have given (10, 20, 100, 80).
        EXPECT_TRUE(sameRect(out->Frame(), BRect(10, 20, 60, 50))) << c.name;
    }
}

TEST(ResizingModes, ReachGrandchildren)
{
    BView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, 0);
    BView* child = new BView(BRect(0, 0, 100, 100), "child", B_FOLLOW_ALL_SIDES, 0);
    BView* grandchild
        = new BView(BRect(80, 10, 90, 20), "grandchild", B_FOLLOW_RIGHT | B_FOLLOW_TOP, 0);
    child->AddChild(grandchild);
    parent.AddChild(child);
    // Only the width grows, by 50. The child passes the same 50 on, so the grandchild goes from 80
    // to 130 and from 90 to 140 while its top stays at 10.
    parent.ResizeTo(150, 100);
    EXPECT_TRUE(sameRect(child->Frame(), BRect(0, 0, 150, 100)));
    EXPECT_TRUE(sameRect(grandchild->Frame(), BRect(130, 10, 140, 20)));
}

TEST(BWindow, BoundsStartAtTheOriginAndFollowResizes)
{
    BWindow* window = new BWindow(BRect(100, 120, 300, 220), "w", B_TITLED_WINDOW, 0);
    EXPECT_TRUE(sameRect(window->Bounds(), BRect(0, 0, 200, 100)));
    EXPECT_TRUE(sameRect(window->Frame(), BRect(100, 120, 300, 220)));
    EXPECT_TRUE(window->IsHidden()); // made hidden
    BView* background = new BView(window->Bounds(), "base", B_FOLLOW_ALL_SIDES, 0);
    BView* corner
        = new BView(BRect(190, 90, 200, 100), "corner", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
    window->AddChild(background);
    window->AddChild(corner);
    EXPECT_EQ(background->Window(), window);
    EXPECT_EQ(background->Parent(), nullptr); // a top-level view of the window
    EXPECT_EQ(window->FindView("corner"), corner);
    EXPECT_EQ(window->CountChildren(), 2);
    // Grows by 50 and 30 with the left top held: the frame's right is 300 + 50 = 350 and its
    // bottom 220 + 30 = 250. Top-level views follow the window as children follow a parent, so the
    // corner moves from (190, 90) to (240, 120).
    window->ResizeTo(250, 130);
    EXPECT_TRUE(sameRect(window->Bounds(), BRect(0, 0, 250, 130)));
    EXPECT_TRUE(sameRect(window->Frame(), BRect(100, 120, 350, 250)));
    EXPECT_TRUE(sameRect(background->Frame(), BRect(0, 0, 250, 130)));
    EXPECT_TRUE(sameRect(corner->Frame(), BRect(240, 120, 250, 130)));
    window->MoveTo(0, 0);
    EXPECT_TRUE(sameRect(window->Frame(), BRect(0, 0, 250, 130)));
    // With the window at the screen's origin, the view's screen position equals its frame's left
    // top.
    EXPECT_EQ(corner->ConvertToScreen(BPoint(0, 0)), BPoint(240, 120));
    window->Quit(); // never shown: deleted at once
}

// Counts the CountedView objects that exist. The deletion tests share it, so each sets it to 0
// first.
int alive = 0;

class CountedView : public BView {
public:
    explicit CountedView(const char* name) : BView(BRect(0, 0, 10, 10), name, B_FOLLOW_NONE, 0)
    {
        alive++;
    }
    ~CountedView() override { alive--; }
};

TEST(BView, DeletingAViewDeletesItsChildren)
{
    alive = 0;
    CountedView* root = new CountedView("root");
    CountedView* child = new CountedView("child");
    root->AddChild(child);
    child->AddChild(new CountedView("grandchild"));
    root->AddChild(new CountedView("second"));
    CountedView* removed = new CountedView("removed");
    root->AddChild(removed);
    EXPECT_TRUE(root->RemoveChild(removed)); // removing does not delete
    EXPECT_EQ(removed->Parent(), nullptr);
    // Root, child, grandchild, second and removed. Deleting root takes the first four, and the
    // removed one is the caller's to delete.
    EXPECT_EQ(alive, 5);
    delete root;
    EXPECT_EQ(alive, 1);
    delete removed;
    EXPECT_EQ(alive, 0);
}

TEST(BWindow, DeletingAWindowDeletesItsViews)
{
    alive = 0;
    BWindow* window = new BWindow(BRect(0, 0, 10, 10), "w", B_TITLED_WINDOW, 0);
    CountedView* view = new CountedView("view");
    view->AddChild(new CountedView("inner"));
    window->AddChild(view);
    EXPECT_EQ(alive, 2);
    // Only the outer view was added to the window; the inner one has to go through its parent's
    // deletion.
    delete window;
    EXPECT_EQ(alive, 0);
}

// The peer is told the view's rectangle in window coordinates, after every
// move or resize of the view or of a view above it.
TEST(ViewPeer, IsPlacedInWindowCoordinates)
{
    BView parent(BRect(10, 20, 110, 120), "parent", B_FOLLOW_NONE, 0);
    RecordedView* child
        = new RecordedView(BRect(5, 5, 55, 25), new RecordingPeer, B_FOLLOW_ALL_SIDES);
    parent.AddChild(child);
    RecordingPeer* peer = child->fRecorder;
    EXPECT_EQ(peer->placed.x, 15);
    EXPECT_EQ(peer->placed.y, 25);
    EXPECT_EQ(peer->placed.w, 50); // width = right - left
    EXPECT_EQ(peer->placed.h, 20);
    // The child's own frame does not change, yet its peer must be placed again: 0 + 5 instead of
    // 10 + 5.
    parent.MoveTo(0, 0);
    EXPECT_EQ(peer->placed.x, 5);
    EXPECT_EQ(peer->placed.y, 5);
    // The child follows all sides, so the parent's 10 reach its width: 50 + 10 = 60.
    parent.ResizeBy(10, 0);
    EXPECT_EQ(peer->placed.w, 60);
    child->ResizeTo(0, 0);
    EXPECT_EQ(peer->placed.w, 1); // an empty view still has a pixel
    EXPECT_EQ(peer->placed.h, 1);
}

TEST(ViewPeer, AHugeFrameIsClampedToWhatXAccepts)
{
    RecordedView view(BRect(-50000, -50000, 50000, 50000), new RecordingPeer);
    // The view has no parent and was never moved, so this rectangle was handed over during
    // construction.
    EXPECT_EQ(view.fRecorder->placed.x, -32768);
    EXPECT_EQ(view.fRecorder->placed.y, -32768);
    EXPECT_EQ(view.fRecorder->placed.w, 32767);
    EXPECT_EQ(view.fRecorder->placed.h, 32767);
    // The view itself keeps its values.
    EXPECT_TRUE(sameRect(view.Frame(), BRect(-50000, -50000, 50000, 50000)));
    EXPECT_EQ(view.Bounds().Width(), 100000);
}

TEST(Geometry, NativeValuesStayWithinXLimits)
{
    // One value goes through both functions. Coordinates round to the nearest whole number and
    // stay within -32768 to 32767; sizes stay within 1 to 32767, so 0.4 rounds to 0 but gives size
    // 1, and -50000 gives size 1 as well.
    struct Case {
        float value;
        int coordinate;
        int size;
    } cases[] = {
        {0, 0, 1},
        {0.4f, 0, 1},
        {0.5f, 1, 1},
        {-0.6f, -1, 1},
        {20, 20, 20},
        {65536, 32767, 32767}, // would wrap to 0 in the protocol's 16 bits
        {-50000, -32768, 1},
        {1e30f, 32767, 32767},
    };
    // For 1e30 the limit has to be applied while the value is still a float, because converting a
    // float outside int's range is undefined in C++.
    for (const Case& c : cases) {
        EXPECT_EQ(host::nativeCoordinate(c.value), c.coordinate) << c.value;
        EXPECT_EQ(host::nativeSize(c.value), c.size) << c.value;
    }
    // NaN compares false with every limit, so it can slip through a plain range check; it has
    // fixed answers, 0 as a coordinate and 1 as a size.
    EXPECT_EQ(host::nativeCoordinate(__builtin_nanf("")), 0);
    EXPECT_EQ(host::nativeSize(__builtin_nanf("")), 1);
}

} // namespace

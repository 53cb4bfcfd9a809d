// The host's controls under a real X server with real input: clicks, typing,
// drags, a pop-up menu and drops from an XDND source reach the system's
// hooks in the window's thread.
#include "tests/host/interface/ControlsSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XdndSource.h"

#include "host/app/AppDefs.h"
#include "host/interface/Box.h"
#include "host/interface/Button.h"
#include "host/interface/CheckBox.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"
#include "host/interface/Slider.h"
#include "host/interface/StringView.h"
#include "host/interface/TextControl.h"
#include "host/storage/Entry.h"
#include "host/storage/Path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace controls;

namespace {

// One code per kind of control, so that a test counting messages by code sees only those of the
// control it drives.
constexpr uint32 kButtonCode = fourCC("usbt");
constexpr uint32 kFieldCode = fourCC("ctrl");
constexpr uint32 kBoxCode = fourCC("chbx");
constexpr uint32 kMenuCode = fourCC("menu");

// Records every value the host hands to SetValue, and the thread it came on.
class RecordingSlider : public BSlider {
public:
    RecordingSlider(BRect frame, int32 minValue, int32 maxValue)
        : BSlider(frame, "slider", nullptr, nullptr, minValue, maxValue)
    {
    }

    // Notes the value as the host hands it over, before BSlider can change it, then lets BSlider
    // do the real work. The drag tests rely on this order to see a value outside the limits if the
    // host passes one.
    void SetValue(int32 value) override
    {
        {
            // The inner block ends the lock before BSlider::SetValue runs. The mutex is not
            // recursive, so anything that call leads to may come back to this recorder without a
            // deadlock.
            std::lock_guard<std::mutex> guard(fMutex);
            // A slider not yet in a window has a null Window() and is recorded as not on the
            // window's thread. A test that sets a value early must drop that call, as ShowSlider
            // does.
            fCalls.push_back({value, Window() && Window()->IsLooperThread()});
        }
        BSlider::SetValue(value);
    }

    struct Call {
        int32 value;
        bool onWindowThread;
    };
    // Returns a copy made under the lock, so a test can walk the calls while the window's thread
    // goes on adding to the list.
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fCalls;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        fCalls.clear();
    }
    // Made for polling with waitUntil: it looks at the newest call alone, and is false while there
    // has been none.
    bool LastValueIs(int32 value)
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return !fCalls.empty() && fCalls.back().value == value;
    }

private:
    std::mutex fMutex;
    // Written by whichever thread calls SetValue and read by the test's thread, so it is touched
    // only with fMutex held.
    std::vector<Call> fCalls;
};

// The fixture for the tests here. A test calls NewWindow, adds its views and then calls Show; only
// after that do ScreenPoint and the helpers built on it give real places, since Show fills in fX
// and fY.
class ControlsTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. fWindow is still null when a SetUp failed before the test
    // could call NewWindow, hence the check.
    void TearDown() override
    {
        if (fWindow)
            closeWindow(fWindow);
    }

    // Makes the window (at a fixed place) for the test to fill.
    RecordingWindow* NewWindow(const char* title, float width = 320, float height = 200)
    {
        // Kept because Show passes the same title to showAndWait along with the window.
        fTitle = title;
        fWindow = new RecordingWindow(BRect(40, 40, 40 + width, 40 + height), title);
        return fWindow;
    }

    // Fills in the X window and its real place on the screen. The fatal assertion needs a function
    // returning void, and it leaves this helper only, not the test that called it.
    void Show()
    {
        fXWindow = showAndWait(fDesktop, fWindow, fTitle.c_str(), &fX, &fY);
        ASSERT_NE(fXWindow, 0ul) << "the window never mapped";
    }

    // The screen point at (x, y) of the view, from the window's real place.
    void ScreenPoint(BView* view, float x, float y, int* sx, int* sy)
    {
        BPoint where;
        // The window believes it is at its Frame, but a window manager may have put it elsewhere.
        // Taking the frame's corner away leaves the offset inside the window, to which the real
        // place is added: for a view at (10, 10), the point (20, 10) is at offset (30, 20), so a
        // window really at (100, 50) gives (130, 70).
        fWindow->Locked(
            [&] { where = view->ConvertToScreen(BPoint(x, y)) - fWindow->Frame().LeftTop(); });
        *sx = fX + int(where.x);
        *sy = fY + int(where.y);
    }

    // Adds the slider to the window, shows it, and forgets the values that
    // showing it set, so the calls recorded are the test's own.
    void ShowSlider(RecordingSlider* slider)
    {
        fWindow->AddChild(slider);
        Show();
        // Must come after Show, since values set before or while showing are not part of what the
        // test checks.
        slider->Forget();
    }

    // Presses the pointer on the middle of the slider's thumb, at (*x, *y).
    void PressOnThumb(RecordingSlider* slider, int* x, int* y)
    {
        BRect thumb;
        // Asked for under the window's lock at the moment of the press, because the thumb's place
        // depends on the slider's current value. The frame is in the slider's own coordinates, as
        // ScreenPoint expects.
        fWindow->Locked([&] { thumb = slider->ThumbFrame(); });
        ScreenPoint(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2, x, y);
        fDesktop.MoveTo(*x, *y);
        // The button stays down when this returns, so the caller can drag and has to call Release
        // itself. The coordinates handed back are the start from which the drag is measured.
        fDesktop.Press();
    }

    void ClickView(BView* view, float x, float y)
    {
        int sx = 0;
        int sy = 0;
        ScreenPoint(view, x, y, &sx, &sy);
        fDesktop.Click(sx, sy);
    }

    testsupport::XDriver fDesktop;
    RecordingWindow* fWindow = nullptr;
    std::string fTitle;
    unsigned long fXWindow = 0;
    // The place of the window on the screen as Show found it; zero until then.
    int fX = 0;
    int fY = 0;
};

TEST_F(ControlsTest, ButtonClickReachesMessageReceivedOnTheWindowThread)
{
    NewWindow("button click");
    auto* button
        = new BButton(BRect(10, 10, 110, 30), "button", "Press", new BMessage(kButtonCode));
    fWindow->AddChild(button);
    Show();

    ClickView(button, 50, 10);
    ASSERT_TRUE(waitUntil([&] { return fWindow->CountOf(kButtonCode) == 1; }))
        << "the click sent no message";
    Received got = fWindow->Messages().front();
    EXPECT_TRUE(got.onWindowThread);
    // The hook must run in the window's own thread, which is neither the thread of this test nor
    // the application's loop thread.
    EXPECT_NE(got.thread, std::this_thread::get_id());
    EXPECT_NE(got.thread, AppEnvironment::LoopThread());

    // The button keeps its message: a second click sends it again.
    ClickView(button, 50, 10);
    EXPECT_TRUE(waitUntil([&] { return fWindow->CountOf(kButtonCode) == 2; }));
}

TEST_F(ControlsTest, TypingChangesTheTextAndEnterInvokes)
{
    NewWindow("typing");
    auto* field = new BTextControl(
        BRect(10, 10, 250, 30), "field", "Name", nullptr, new BMessage(kFieldCode));
    // The label takes the first 60 units, so the click at x = 120 below lands in the part that
    // holds the text.
    field->SetDivider(60);
    fWindow->AddChild(field);
    // Set before the window shows, so that it is in place when the first message arrives. Its
    // result comes back as the text of the received message, checked at the end.
    fWindow->reader = [field] { return std::string(field->Text()); };
    Show();

    // Key events go to the X window that has the input focus; the click after it then picks the
    // field inside that window.
    fDesktop.Focus(fXWindow);
    ClickView(field, 120, 10);
    fDesktop.TypeText("Bob");
    EXPECT_TRUE(waitUntil([&] {
        std::string text;
        fWindow->Locked([&] { text = field->Text(); });
        return text == "Bob";
    })) << "typing did not reach the field";
    EXPECT_EQ(fWindow->CountOf(kFieldCode), 0u) << "typing alone invoked the field";

    // Empties the field, so the next comparison sees the new typing alone and not \"Bob\" in front
    // of it.
    fWindow->Locked([&] { field->SetText(nullptr); });
    // The last letter is one character but two bytes in UTF-8, so this fails if input is handled a
    // byte at a time.
    fDesktop.TypeText("Zo\xc3\xab");
    EXPECT_TRUE(waitUntil([&] {
        std::string text;
        fWindow->Locked([&] { text = field->Text(); });
        return text == "Zo\xc3\xab";
    })) << "typed UTF-8 did not reach the field";
    fDesktop.PressKey("Return");
    ASSERT_TRUE(waitUntil([&] { return fWindow->CountOf(kFieldCode) == 1; }))
        << "Enter did not invoke the field";
    Received got = fWindow->Messages().back();
    EXPECT_TRUE(got.onWindowThread);
    // Read in the window's thread while it handled the message.
    EXPECT_EQ(got.text, "Zo\xc3\xab");
}

TEST_F(ControlsTest, CheckBoxClickTogglesTheValue)
{
    NewWindow("check box");
    auto* box = new BCheckBox(BRect(10, 10, 150, 30), "box", "Verbose", new BMessage(kBoxCode));
    fWindow->AddChild(box);
    Show();

    // Starts from -1, which is neither on nor off, so a read that never took place cannot pass for
    // a real value.
    auto value = [&] {
        int32 v = -1;
        fWindow->Locked([&] { v = box->Value(); });
        return v;
    };
    EXPECT_EQ(value(), 0);
    ClickView(box, 8, 10);
    // Waits for the value and the message together, so the second click is not sent while the
    // first is still half handled.
    EXPECT_TRUE(waitUntil([&] { return value() == 1 && fWindow->CountOf(kBoxCode) == 1; }));
    ClickView(box, 8, 10);
    EXPECT_TRUE(waitUntil([&] { return value() == 0 && fWindow->CountOf(kBoxCode) == 2; }));
    for (const Received& got : fWindow->Messages())
        EXPECT_TRUE(got.onWindowThread);
}

// One pair of limits for the drag test: the first two numbers go to the slider's constructor, the
// last two are what the values are checked against.
struct DragCase {
    const char* name;
    int32 minValue, maxValue;
    int32 lowest, highest; // the limits as the slider keeps them
};

// GoogleTest finds this through the namespace of DragCase and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

class SliderDragTest : public ControlsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, DragGoesThroughSetValueWithinTheLimits)
{
    const DragCase& c = GetParam();
    NewWindow("slider drag");
    auto* slider = new RecordingSlider(BRect(10, 10, 210, 30), c.minValue, c.maxValue);
    slider->SetHashMarks(B_HASH_MARKS_TOP);
    slider->SetHashMarkCount(3);
    ShowSlider(slider);

    int x = 0;
    int y = 0;
    // Drag far past the right end, then far past the left end.
    PressOnThumb(slider, &x, &y);
    // Ten steps of 40 pixels end 400 to the right of the press, twice the slider's width of 200,
    // so the pointer passes the end wherever the thumb began. Moving in steps gives the slider
    // values in between as well.
    for (int step = 1; step <= 10; step++)
        fDesktop.MoveTo(x + step * 40, y);
    // The pointer turns back only after the upper limit has been seen as the last value; once the
    // drag goes left, LastValueIs would no longer find it.
    ASSERT_TRUE(waitUntil([&] { return slider->LastValueIs(c.highest); }))
        << "the drag to the right did not reach the upper limit";
    // Starts from the 400 reached above and goes back 20 times 40, ending at x - 400, again beyond
    // the slider's end.
    for (int step = 1; step <= 20; step++)
        fDesktop.MoveTo(x + 400 - step * 40, y);
    fDesktop.Release();
    ASSERT_TRUE(waitUntil([&] { return slider->LastValueIs(c.lowest); }))
        << "the drag to the left did not reach the lower limit";

    auto calls = slider->Calls();
    // The two waits above each saw a different last value, the upper and the lower limit, so at
    // least two calls must have been recorded.
    EXPECT_GE(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_TRUE(call.onWindowThread);
        EXPECT_GE(call.value, c.lowest);
        EXPECT_LE(call.value, c.highest);
    }
    int32 value = 0;
    // The recorder shows what was passed in; this asks the slider what it kept.
    fWindow->Locked([&] { value = slider->Value(); });
    EXPECT_EQ(value, c.lowest);
}

TEST_F(ControlsTest, ASlowSnoozeStillDeliversTheLastValueOfADrag)
{
    NewWindow("slider snooze");
    auto* slider = new RecordingSlider(BRect(10, 10, 210, 30), 0, 100);
    slider->SetSnoozeAmount(500000);
    ShowSlider(slider);

    int x = 0;
    int y = 0;
    PressOnThumb(slider, &x, &y);
    // Ends 300 pixels to the right on a slider 200 wide, so the pointer rests beyond the end and
    // the last value has to be the maximum, 100.
    for (int step = 1; step <= 10; step++)
        fDesktop.MoveTo(x + step * 30, y);
    // Still pressed: the value the pointer rests on arrives once the snooze
    // amount has passed.
    EXPECT_TRUE(waitUntil([&] { return slider->LastValueIs(100); }))
        << "the last value of the drag never arrived";
    fDesktop.Release();

    // The keys move the focused slider one step at a time.
    fDesktop.Focus(fXWindow);
    // The drag left the value at 100, so one step down gives 99.
    fDesktop.PressKey("Left");
    EXPECT_TRUE(waitUntil([&] {
        int32 value = 0;
        fWindow->Locked([&] { value = slider->Value(); });
        return value == 99;
    })) << "Left did not move the slider";
    for (const auto& call : slider->Calls())
        EXPECT_TRUE(call.onWindowThread);
}

TEST_F(ControlsTest, TheWheelMovesTheSliderUnderThePointerOneStepANotch)
{
    NewWindow("slider wheel");
    auto* slider = new RecordingSlider(BRect(10, 10, 210, 30), 0, 10);
    // Set before there is a window, so it is recorded as off the window's thread. ShowSlider
    // forgets it, otherwise the thread check at the end of the test would fail.
    slider->SetValue(9);
    ShowSlider(slider);
    // Polls, because the wheel event travels through the X server and the window's thread before
    // the value changes.
    auto valueIs = [&](int32 wanted) {
        return waitUntil([&] {
            int32 value = -1;
            fWindow->Locked([&] { value = slider->Value(); });
            return value == wanted;
        });
    };
    int x = 0;
    int y = 0;
    // Away from the thumb: the pointer is over the slider, not on its thumb,
    // and the slider does not have the focus.
    ScreenPoint(slider, 20, 10, &x, &y);
    struct Notch {
        int button;
        int32 value;
    };
    // X reports the wheel as buttons, 4 for up and 5 for down. Each entry holds the value expected
    // after that notch, starting from 9: 8, 7, 8, 9, 10, and 10 again because the maximum is 10.
    // The order matters, as each entry builds on the one before.
    const Notch notches[] = {
        {5, 8}, {5, 7},           // down
        {4, 8},                   // up
        {4, 9}, {4, 10}, {4, 10}, // up, and no further than the limit
    };
    for (const Notch& notch : notches) {
        fDesktop.Click(x, y, notch.button);
        EXPECT_TRUE(valueIs(notch.value)) << "button " << notch.button << " to " << notch.value;
    }
    for (const auto& call : slider->Calls())
        EXPECT_TRUE(call.onWindowThread);
}

// The focused field's frame, and the default button's face, are drawn
// unlike the others'.
TEST_F(ControlsTest, TheFocusedFieldAndTheDefaultButtonStandOut)
{
    NewWindow("stand out");
    auto* first = new BTextControl(BRect(10, 10, 200, 30), "first", "One", nullptr, nullptr);
    auto* second = new BTextControl(BRect(10, 40, 200, 60), "second", "Two", nullptr, nullptr);
    auto* plain = new BButton(BRect(10, 70, 100, 90), "plain", "Plain", nullptr);
    auto* chosen = new BButton(BRect(110, 70, 200, 90), "chosen", "Chosen", nullptr);
    // The text part begins at the divider, so its frame's left edge is at x = 60, the very point
    // that the frame lambda below samples. The two numbers have to change together.
    first->SetDivider(60);
    second->SetDivider(60);
    fWindow->AddChild(first);
    fWindow->AddChild(second);
    fWindow->AddChild(plain);
    fWindow->AddChild(chosen);
    chosen->MakeDefault(true);
    EXPECT_TRUE(chosen->IsDefault());
    EXPECT_FALSE(plain->IsDefault());
    EXPECT_EQ(fWindow->DefaultButton(), chosen);
    Show();

    // A pixel of each field's frame, at the middle of its left edge.
    auto frame = [&](BTextControl* field) {
        int x = 0;
        int y = 0;
        ScreenPoint(field, 60, 10, &x, &y);
        return pixelAt(fDesktop, x, y);
    };
    auto focused = [&](BView* view) {
        bool is = false;
        fWindow->Locked([&] { is = view->IsFocus(); });
        return is;
    };
    fDesktop.Focus(fXWindow);
    fWindow->Locked([&] { first->MakeFocus(true); });
    // Focus and look are waited for together, as the focus can have changed before the new frame
    // is painted.
    ASSERT_TRUE(waitUntil([&] { return focused(first) && frame(first) != frame(second); }))
        << "the focused field's frame looks like the other's";
    // Kept as the reference for the focused look, so the test needs to know no colour and only
    // asks that the same look turns up on the second field.
    unsigned long focusedFrame = frame(first);
    fDesktop.PressKey("Tab");
    EXPECT_TRUE(waitUntil([&] { return focused(second) && frame(second) == focusedFrame; }))
        << "the frame did not follow the focus";
    EXPECT_NE(frame(first), focusedFrame);

    // The middle of each button's face, left of its label.
    auto face = [&](BButton* button) {
        int x = 0;
        int y = 0;
        ScreenPoint(button, 6, 10, &x, &y);
        return pixelAt(fDesktop, x, y);
    };
    unsigned long defaultFace = face(chosen);
    EXPECT_NE(defaultFace, face(plain)) << "the default button looks like any other";
    // Only the new default button is told. The old one must lose its state and its look as a
    // result, which both the pixels and IsDefault are checked for.
    fWindow->Locked([&] { plain->MakeDefault(true); });
    EXPECT_TRUE(waitUntil([&] {
        return face(plain) == defaultFace && face(chosen) != defaultFace;
    })) << "the look did not follow the default";
    fWindow->Locked([&] {
        EXPECT_TRUE(plain->IsDefault());
        EXPECT_FALSE(chosen->IsDefault());
    });
}

// The widest case spans 4294967295 steps, more than an int32 can hold, so it fails if the slider
// works out its range in 32 bits.
const DragCase dragCases[] = {
    {"plain", 0, 100, 0, 100},
    {"negative", -50, -10, -50, -10},
    {"reversed", 100, 0, 0, 100}, // limits in the wrong order are swapped
    {"widest", INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
};

// The lambda makes the case's name the last part of the test's name. GoogleTest wants such names
// unique and made of letters, digits and underscores, so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Limits, SliderDragTest, ::testing::ValuesIn(dragCases),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

namespace {

// A pop-up of three items, alpha, beta and gamma, filled in some order
// (before the window shows, and maybe after), and the item picked.
struct PopUpCase {
    const char* name;
    // Called before Show, without the window's lock. It marks the first item, so that a later pick
    // has a mark to move.
    std::function<void(BPopUpMenu*)> beforeShow;
    std::function<void(BPopUpMenu*)> afterShow; // with the window locked
    // Counted from 0 in the finished menu, after both fillings; label is the text expected at that
    // place.
    int32 picked;
    const char* label;
};

void PrintTo(const PopUpCase& c, std::ostream* out)
{
    *out << c.name;
}

// All items send the same code, so a message proves that something was picked, and the label of
// the marked item tells which.
BMenuItem* menuItem(const char* label)
{
    return new BMenuItem(label, new BMessage(kMenuCode));
}

const PopUpCase popUpCases[] = {
    {"in_order",
        [](BPopUpMenu* popup) {
            for (const char* label : {"alpha", "beta", "gamma"})
                popup->AddItem(menuItem(label));
            popup->ItemAt(0)->SetMarked(true);
        },
        nullptr, 2, "gamma"},
    {"inserted_between",
        [](BPopUpMenu* popup) {
            popup->AddItem(menuItem("alpha"));
            popup->AddItem(menuItem("gamma"));
            popup->ItemAt(0)->SetMarked(true);
            // Inserting at index 1 turns alpha, gamma into alpha, beta, gamma, so picking index 1
            // must give beta. If the order on the screen differed from the order in the menu,
            // another label would be marked.
            popup->AddItem(menuItem("beta"), 1);
        },
        nullptr, 1, "beta"},
    {"added_while_shown",
        [](BPopUpMenu* popup) {
            popup->AddItem(menuItem("alpha"));
            popup->ItemAt(0)->SetMarked(true);
        },
        [](BPopUpMenu* popup) {
            popup->AddItem(menuItem("beta"));
            popup->AddItem(menuItem("gamma"));
        },
        2, "gamma"},
};

class PopUpPickTest : public ControlsTest, public ::testing::WithParamInterface<PopUpCase> {};

} // namespace

TEST_P(PopUpPickTest, PickingAPopUpItemMarksItAndTheBarShowsIt)
{
    const PopUpCase& c = GetParam();
    NewWindow("pop-up");
    auto* bar = new BMenuBar(BRect(10, 10, 110, 30), B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
    fWindow->AddChild(bar);
    auto* popup = new BPopUpMenu("");
    bar->AddItem(popup);
    c.beforeShow(popup);
    Show();
    // A case with nullptr here leaves the std::function empty, and calling an empty one throws.
    if (c.afterShow)
        fWindow->Locked([&] { c.afterShow(popup); });

    float barWidth = 0;
    int32 items = 0;
    // The width is read only after the filling is complete, because the bar resizes itself to fit
    // its label and the press below aims at its middle.
    fWindow->Locked([&] {
        barWidth = bar->Bounds().Width();
        items = popup->CountItems();
    });
    ASSERT_EQ(items, 3);
    // Counted before the press, so the wait below can tell the new pop-up from those already on
    // the screen.
    size_t before = popUps(fDesktop).size();
    // Press on the bar, move onto the item in the pop-up, release there.
    int x = 0;
    int y = 0;
    ScreenPoint(bar, barWidth / 2, 10, &x, &y);
    fDesktop.MoveTo(x, y);
    fDesktop.Press();
    // The list opens over the bar, its marked item on the bar. Wait until
    // it is there and has stopped moving.
    testsupport::WindowGeometry menu;
    ASSERT_TRUE(testsupport::waitForSettledPopUp(fDesktop, before, &menu))
        << "pressing on the bar opened no pop-up";
    // Items of equal height inside the pop-up's border.
    int itemX = menu.x + menu.width / 2;
    // The middle of the picked item: with a height of 60, three items and index 2 this is 60 * 5 /
    // 6 = 50, halfway through the last third, 40 to 60. Multiplying before dividing keeps the
    // integer rounding small.
    int itemY = menu.y + menu.height * (2 * c.picked + 1) / (2 * items);
    // FLTK follows the pointer only after it has read all pending events, so
    // the release waits until the item shows that it is under the pointer.
    int probeX = menu.x + menu.width - 8;
    // Taken while the pointer is still on the bar, as the look of the item without a highlight.
    // The probe sits near the right edge, away from the middle where the pointer will be.
    unsigned long plain = pixelAt(fDesktop, probeX, itemY);
    // Moves in fifths of the way with the button held; at step 5 the division is exact, so the
    // last move lands on the item's middle itself.
    for (int step = 1; step <= 5; step++)
        fDesktop.MoveTo(x + (itemX - x) * step / 5, y + (itemY - y) * step / 5);
    EXPECT_TRUE(waitUntil([&] { return pixelAt(fDesktop, probeX, itemY) != plain; }))
        << "the item under the pointer was never highlighted";
    fDesktop.Release();

    ASSERT_TRUE(waitUntil([&] { return fWindow->CountOf(kMenuCode) == 1; }))
        << "picking the item sent no message";
    EXPECT_TRUE(fWindow->Messages().back().onWindowThread);
    fWindow->Locked([&] {
        // Leaves the lambda when nothing is marked, so the next line does not call Label() on a
        // null pointer.
        ASSERT_NE(popup->FindMarked(), nullptr);
        EXPECT_STREQ(popup->FindMarked()->Label(), c.label);
        // Item 0 was marked by the filling, and no case picks it, so the old mark has to be gone.
        EXPECT_FALSE(popup->ItemAt(0)->IsMarked());
        EXPECT_STREQ(bar->ItemAt(0)->Label(), c.label);
        // Resize-to-fit: the bar is as wide as it wants to be for the label.
        float width = 0;
        float height = 0;
        bar->GetPreferredSize(&width, &height);
        EXPECT_FLOAT_EQ(bar->Bounds().Width(), width);
    });
}

INSTANTIATE_TEST_SUITE_P(Fillings, PopUpPickTest, ::testing::ValuesIn(popUpCases),
    [](const ::testing::TestParamInfo<PopUpCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TabMovesTheFocusAlongNavigableControls)
{
    NewWindow("tab");
    auto* first = new BTextControl(BRect(10, 10, 200, 30), "first", "One", nullptr, nullptr);
    // The flags are spelled out to leave out B_NAVIGABLE. The button is added between the two
    // fields, so Tab would stop here if the flag were ignored.
    auto* skipped = new BButton(BRect(10, 40, 100, 60), "skipped", "Skipped", nullptr,
        B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    auto* second = new BTextControl(BRect(10, 70, 200, 90), "second", "Two", nullptr, nullptr);
    fWindow->AddChild(first);
    fWindow->AddChild(skipped);
    fWindow->AddChild(second);
    Show();

    fDesktop.Focus(fXWindow);
    fWindow->Locked([&] { first->MakeFocus(true); });
    auto focused = [&](BView* view) {
        bool is = false;
        fWindow->Locked([&] { is = view->IsFocus(); });
        return is;
    };
    // Tab moves on from the control that has the focus, so the key must wait until the first field
    // really has it.
    ASSERT_TRUE(waitUntil([&] { return focused(first); }));
    fDesktop.PressKey("Tab");
    EXPECT_TRUE(waitUntil([&] { return focused(second); }))
        << "Tab did not move past the button that is not navigable";
    EXPECT_FALSE(focused(skipped));
    // Asks more than IsFocus does: the keys themselves must now go to the second field.
    fDesktop.TypeText("x");
    EXPECT_TRUE(waitUntil([&] {
        std::string text;
        fWindow->Locked([&] { text = second->Text(); });
        return text == "x";
    }));
}

struct AlignCase {
    alignment align;
    const char* name;
};

TEST_F(ControlsTest, AStringViewDrawsItsTextWhereItsAlignmentSays)
{
    NewWindow("alignment", 320, 100);
    const AlignCase cases[]
        = {{B_ALIGN_LEFT, "left"}, {B_ALIGN_CENTER, "center"}, {B_ALIGN_RIGHT, "right"}};
    std::vector<BStringView*> views;
    float y = 10;
    // The views are 20 high and start 25 apart, which leaves a gap so that no view's text runs
    // into the next one's pixels.
    for (const AlignCase& c : cases) {
        auto* view = new BStringView(BRect(10, y, 310, y + 20), c.name, "Zoë mmm");
        view->SetAlignment(c.align);
        fWindow->AddChild(view);
        views.push_back(view);
        y += 25;
    }
    Show();

    float textWidth = 0;
    fWindow->Locked([&] { textWidth = views[0]->StringWidth("Zoë mmm"); });
    for (size_t i = 0; i < views.size(); i++) {
        // The first and last columns of the view's middle band that hold ink.
        int left = -1;
        int right = -1;
        ASSERT_TRUE(waitUntil([&] {
            int x0 = 0;
            int y0 = 0;
            ScreenPoint(views[i], 0, 0, &x0, &y0);
            // The background is sampled at row 1, above the band of rows 6 to 14 that is searched,
            // so it is not taken from the text itself.
            unsigned long paper = pixelAt(fDesktop, x0 + 150, y0 + 1);
            // Each try starts afresh, so columns found in a half-drawn window do not stay in the
            // result.
            left = right = -1;
            for (int x = 0; x < 300; x++) {
                // One pixel unlike the background is enough to count the column, and the break
                // moves on to the next. The first such column stays in left, while right keeps
                // moving to the latest.
                for (int dy = 6; dy <= 14; dy++) {
                    if (pixelAt(fDesktop, x0 + x, y0 + dy) != paper) {
                        if (left < 0)
                            left = x;
                        right = x;
                        break;
                    }
                }
            }
            return left >= 0;
        })) << cases[i].name
            << ": no text drawn";
        // The ink may be slightly narrower than the width the font reports, as glyphs carry blank
        // space at their sides, hence the tolerance.
        EXPECT_NEAR(right - left, textWidth, 4) << cases[i].name;
        // The text keeps 2 pixels from the edge it is aligned to. For a text 60 wide in the 300
        // wide view the ink should begin near 2 at the left, 120 in the center and 238 at the
        // right.
        float expected = 2;
        if (cases[i].align == B_ALIGN_CENTER)
            expected = (300 - textWidth) / 2;
        else if (cases[i].align == B_ALIGN_RIGHT)
            expected = 300 - 2 - textWidth;
        EXPECT_NEAR(left, expected, 3) << cases[i].name;
    }
}

// A control character in a label or a menu's label (a line break from the
// directive) shows as a blank, not as a box: each view draws exactly as its
// twin with blanks in their place.
TEST_F(ControlsTest, ControlCharactersInLabelsAndMenusShowAsBlanks)
{
    struct Case {
        const char* with;
        const char* blank;
    };
    // The last text is split after \\x85 because a hex escape takes in all hex digits that follow,
    // and the e of end is one. DEL, the space and U+0085 give three blanks, so the two bytes of
    // U+0085 must count as one character.
    const Case cases[] = {
        {"one\ntwo", "one two"}, {"tab\there\r", "tab here "},
        {"del\x7f \xc2\x85"
         "end",
            "del   end"}, // DEL and U+0085
    };
    NewWindow("blanks", 420, 200);
    std::vector<std::pair<BView*, BView*>> pairs;
    float y = 10;
    for (const Case& c : cases) {
        auto* with = new BStringView(BRect(10, y, 150, y + 20), "with", c.with);
        auto* blank = new BStringView(BRect(160, y, 300, y + 20), "blank", c.blank);
        fWindow->AddChild(with);
        fWindow->AddChild(blank);
        pairs.push_back({with, blank});
        y += 25;
    }
    // The menus show their marked item, which holds the control character.
    std::vector<BView*> bars;
    for (const char* label : {"first\nsecond", "first second"}) {
        // The first bar goes on the left and the second on the right of the same row, far enough
        // apart for each to be compared on its own.
        float x = bars.empty() ? 10 : 210;
        auto* bar
            = new BMenuBar(BRect(x, y, x + 150, y + 22), B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
        fWindow->AddChild(bar);
        auto* popup = new BPopUpMenu("");
        bar->AddItem(popup);
        popup->AddItem(new BMenuItem(label, new BMessage(kMenuCode)));
        popup->ItemAt(0)->SetMarked(true);
        bars.push_back(bar);
    }
    pairs.push_back({bars[0], bars[1]});
    Show();

    // Each view's pixels, from the window's picture.
    auto pixels = [&](const testsupport::Picture& picture, BView* view) {
        BRect frame;
        // Frame is in the parent's coordinates. The views compared are direct children of the
        // window, so it also gives their place in the window's picture.
        fWindow->Locked([&] { frame = view->Frame(); });
        std::vector<unsigned char> out;
        for (int py = int(frame.top); py < int(frame.bottom); py++) {
            // Both twins are cut to the same 120 columns, so the vectors have equal length when
            // their heights match, and the comparison is of pixels alone.
            for (int px = int(frame.left); px < int(frame.left) + 120; px++) {
                // The picture is stored row by row with three bytes a pixel: in one 420 wide, the
                // pixel at (10, 10) begins at (10 * 420 + 10) * 3 = 12630.
                size_t at = (size_t(py) * size_t(picture.width) + size_t(px)) * 3;
                out.insert(
                    out.end(), picture.rgb.begin() + long(at), picture.rgb.begin() + long(at) + 3);
            }
        }
        return out;
    };
    for (size_t i = 0; i < pairs.size(); i++) {
        EXPECT_TRUE(waitUntil([&] {
            // Both twins are read from one picture, so they are compared as of the same moment. An
            // empty picture counts as not yet equal, which also keeps the indexing in pixels away
            // from an empty buffer.
            testsupport::Picture picture = testsupport::pictureOf(fDesktop, fXWindow);
            return !picture.rgb.empty()
                && pixels(picture, pairs[i].first) == pixels(picture, pairs[i].second);
        })) << "pair "
            << i << " draws otherwise than with blanks";
    }
}

// A box that records the clicks on its own background.
class ClickBox : public BBox {
public:
    explicit ClickBox(BRect frame) : BBox(frame, "box") {}

    // Takes the place of BBox's own handling and does not call it; the click is only written down,
    // together with the thread it came on.
    void MouseDown(BPoint where) override
    {
        std::lock_guard<std::mutex> guard(fMutex);
        fClicks.push_back({where, Window() && Window()->IsLooperThread()});
    }

    struct Click {
        BPoint where;
        bool onWindowThread;
    };
    std::vector<Click> Clicks()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fClicks;
    }

private:
    std::mutex fMutex;
    std::vector<Click> fClicks;
};

TEST_F(ControlsTest, ABoxsBackgroundClickReachesItsMouseDown)
{
    NewWindow("box click");
    auto* box = new ClickBox(BRect(10, 10, 210, 110));
    box->SetLabel("Group");
    auto* button
        = new BButton(BRect(20, 40, 120, 60), "inside", "Inside", new BMessage(kButtonCode));
    box->AddChild(button);
    fWindow->AddChild(box);
    Show();

    // This point is inside the box but right of and below the button, which covers 20 to 120 by 40
    // to 60.
    ClickView(box, 150, 80);
    ASSERT_TRUE(waitUntil([&] { return box->Clicks().size() == 1; }))
        << "the click on the box's background did not reach MouseDown";
    ClickBox::Click click = box->Clicks().front();
    EXPECT_TRUE(click.onWindowThread);
    EXPECT_NEAR(click.where.x, 150, 1) << "the point is not in the box's coordinates";
    EXPECT_NEAR(click.where.y, 80, 1);

    // A click on the control inside goes to the control alone.
    ClickView(button, 50, 10);
    ASSERT_TRUE(waitUntil([&] { return fWindow->CountOf(kButtonCode) == 1; }));
    // Checked only after the button's message has arrived, when the second click has surely been
    // handled. The one click left is the first, on the background.
    EXPECT_EQ(box->Clicks().size(), 1u);
}

// A view that records the dropped messages it receives, and the questions
// whether it would take one; it takes them or not, as it is made.
class DropView : public BView {
public:
    DropView(BRect frame, const char* name, bool takes = true)
        : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
          fTakes(takes)
    {
    }

    struct Drop {
        uint32 what;
        bool dropped;
        bool onWindowThread;
        std::vector<std::string> paths;
    };

    // Called to ask whether the view would take the data. Each question is kept apart from the
    // drops, so a test can compare what was promised with what then arrived.
    bool AcceptsDrop(const BMessage* message) override
    {
        std::lock_guard<std::mutex> guard(fMutex);
        fQuestions.push_back(record(message));
        return fTakes;
    }

    // Records whatever message arrives, dropped or not, and passes nothing on to BView; the
    // dropped flag in the record tells the two apart.
    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> guard(fMutex);
        fDrops.push_back(record(message));
    }

    std::vector<Drop> Drops()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fDrops;
    }

    std::vector<Drop> Questions()
    {
        std::lock_guard<std::mutex> guard(fMutex);
        return fQuestions;
    }

private:
    Drop record(const BMessage* message)
    {
        // Stricter than the other recorders here: the window must also be locked while the hook
        // runs.
        Drop drop{message->what, message->WasDropped(),
            Window() && Window()->IsLooperThread() && Window()->IsLocked(), {}};
        entry_ref ref;
        // Goes through the refs by index until FindRef fails, so a message without any gives an
        // empty list.
        for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
            BPath path(&ref);
            drop.paths.push_back(path.Path() ? path.Path() : "(unresolved)");
        }
        return drop;
    }

    bool fTakes;
    std::mutex fMutex;
    std::vector<Drop> fDrops;
    std::vector<Drop> fQuestions;
};

class DropTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(fFolder, "") << "no scratch folder";
        ASSERT_EQ(mkdir((fFolder + "/a b").c_str(), 0700), 0);
        // The space, the letter outside ASCII and the percent sign all need escaping in a file
        // URI, so a path that comes back unchanged shows that the decoding works. The folder with
        // the space has to exist first, as ofstream does not make folders.
        fFiles = {fFolder + "/a b/Zo\xc3\xab.txt", fFolder + "/plain.txt", fFolder + "/100%.txt"};
        for (const std::string& file : fFiles)
            std::ofstream(file) << "x";
    }

    // Must stay declared before fFolder, whose initializer calls Path() on it; members are
    // initialized in the order of their declaration.
    testsupport::ScratchFolder fScratch{"knobwork-drop-"};
    std::string fFolder = fScratch.Path();
    std::vector<std::string> fFiles;
};

TEST_F(DropTest, ADropReachesTheViewUnderThePointerWithItsFirstFile)
{
    NewWindow("file drop", 320, 120);
    auto* left = new DropView(BRect(0, 0, 160, 120), "left");
    auto* right = new DropView(BRect(160, 0, 320, 120), "right");
    fWindow->AddChild(left);
    fWindow->AddChild(right);
    Show();

    int x = 0;
    int y = 0;
    ScreenPoint(right, 80, 60, &x, &y);
    // The source offers a file list and plain text in one drop, and the file list is the one that
    // should be asked for.
    testsupport::XdndResult result = testsupport::xdndDrop(fXWindow, x, y,
        {{"text/uri-list", testsupport::uriListFor(fFiles)}, {"text/plain", "not this"}});
    EXPECT_TRUE(result.accepted) << result.error;
    EXPECT_TRUE(result.finished) << result.error;
    EXPECT_TRUE(result.taken);
    EXPECT_EQ(result.requestedType, "text/uri-list");

    // XdndFinished comes once the view has had the drop.
    ASSERT_EQ(right->Drops().size(), 1u) << "the drop never reached the view";
    DropView::Drop drop = right->Drops().front();
    EXPECT_EQ(drop.what, uint32(B_SIMPLE_DATA));
    EXPECT_TRUE(drop.dropped);
    EXPECT_TRUE(drop.onWindowThread);
    EXPECT_EQ(drop.paths, std::vector<std::string>{fFiles[0]}) << "only the first is looked up";
    ASSERT_FALSE(right->Questions().empty());
    EXPECT_TRUE(right->Questions().front().onWindowThread);
    // The question already carried the same file as the drop itself, so a view can decide by the
    // path and not just by the kind of data.
    EXPECT_EQ(right->Questions().front().paths, drop.paths);
    EXPECT_TRUE(left->Drops().empty()) << "the view beside the pointer got the drop";
}

TEST_F(DropTest, TheSourceHearsWhetherTheDropWasTaken)
{
    NewWindow("drop answers", 320, 120);
    auto* takes = new DropView(BRect(0, 0, 160, 120), "takes");
    auto* refuses = new DropView(BRect(160, 0, 320, 120), "refuses", false);
    fWindow->AddChild(takes);
    fWindow->AddChild(refuses);
    Show();

    // A file manager's list of a million files: only its first is used.
    std::string million = testsupport::uriListFor({fFiles[1]});
    // Begins at 1 because the real file is already the first line. The others name files that do
    // not exist, so a correct result cannot come from them.
    for (int i = 1; i < 1000000; i++)
        million += "file:///no/such/folder/file" + std::to_string(i) + "\r\n";

    testsupport::XdndOptions plain;
    // The source drops even after a refusal, so the refused cases also run through to XdndFinished
    // and its answer can be checked.
    plain.dropWhenRefused = true;
    testsupport::XdndOptions incr = plain;
    // INCR sends a property in several parts. With parts this small the list is cut in the middle
    // of its lines, so they have to be put together again before it is read.
    incr.incrPiece = 3;
    testsupport::XdndOptions bigPieces = plain;
    bigPieces.incrPiece = 256 * 1024;
    testsupport::XdndOptions wide = plain;
    wide.format = 32;
    testsupport::XdndOptions elsewhere = plain;
    elsewhere.otherProperty = true;

    std::string list = testsupport::uriListFor(fFiles);
    struct Case {
        const char* what;
        DropView* view;
        std::string list;
        testsupport::XdndOptions options;
        std::vector<std::string> paths; // what the view gets; none: refused
        const char* type = "text/uri-list";
    };
    // An empty path list means that the drop must be refused. That includes the list which starts
    // with a web address although local files follow it, because only the first entry counts.
    const Case cases[] = {
        {"a view that takes it", takes, list, plain, {fFiles[0]}},
        {"a view that does not", refuses, list, plain, {}},
        {"by INCR", takes, list, incr, {fFiles[0]}},
        {"a million files by INCR", takes, million, bigPieces, {fFiles[1]}},
        {"in 32-bit items", takes, list, wide, {}},
        {"on another property", takes, list, elsewhere, {}},
        {"no local file first", takes, "http://example.org/\r\n" + list, plain, {}},
        {"text on a view that is no text field", takes, "words", plain, {}, "UTF8_STRING"},
        {"neither files nor text", takes, "\x89PNG", plain, {}, "image/png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The views are shared by the cases and keep their earlier drops, so each case looks at
        // the growth in the count and not at the count itself.
        size_t before = c.view->Drops().size();
        int x = 0;
        int y = 0;
        ScreenPoint(c.view, 80, 60, &x, &y);
        testsupport::XdndResult result
            = testsupport::xdndDrop(fXWindow, x, y, {{c.type, c.list}}, c.options);
        bool taken = !c.paths.empty();
        // The source hears twice, first in the status while the pointer is over the view and then
        // when the drop is over; both answers have to agree with the case.
        EXPECT_EQ(result.accepted, taken) << "XdndStatus";
        EXPECT_TRUE(result.finished) << result.error;
        EXPECT_EQ(result.taken, taken) << "XdndFinished";
        if (c.options.incrPiece > 0) {
            EXPECT_TRUE(result.incrEnded) << "the INCR transfer was left hanging";
        }
        std::vector<DropView::Drop> drops = c.view->Drops();
        // A refused drop must add nothing, even though this source went ahead and dropped.
        ASSERT_EQ(drops.size(), before + (taken ? 1 : 0));
        if (taken) {
            EXPECT_EQ(drops.back().paths, c.paths);
        }
    }
}

TEST_F(DropTest, AFileDroppedOnATextFieldArrivesAsData)
{
    NewWindow("file on field", 320, 60);
    // A text field with its own idea of a file drop: it accepts refs and shows the path as its
    // text, where a plain field would have text inserted.
    struct Field : BTextControl {
        using BTextControl::BTextControl;
        bool AcceptsDrop(const BMessage* message) override
        {
            return message->what == B_SIMPLE_DATA && message->HasField("refs");
        }
        void MessageReceived(BMessage* message) override
        {
            // Drops of files end here, and the return keeps them from BTextControl. Everything
            // else is passed on, so the field goes on working as a normal one.
            if (message->what == B_SIMPLE_DATA && message->WasDropped()) {
                entry_ref ref;
                if (message->FindRef("refs", &ref) == B_OK)
                    SetText(BPath(&ref).Path());
                return;
            }
            BTextControl::MessageReceived(message);
        }
    };
    // The field starts out holding other text, so the final comparison also shows that the path
    // replaced it and was not added to it.
    auto* field = new Field(BRect(10, 10, 310, 30), "field", "File", "old", nullptr);
    field->SetDivider(40);
    fWindow->AddChild(field);
    Show();

    int x = 0;
    int y = 0;
    ScreenPoint(field, 150, 10, &x, &y);
    testsupport::XdndResult result = testsupport::xdndDrop(
        fXWindow, x, y, {{"text/uri-list", testsupport::uriListFor({fFiles[0]})}});
    EXPECT_TRUE(result.finished) << result.error;
    EXPECT_TRUE(waitUntil([&] {
        std::string text;
        fWindow->Locked([&] { text = field->Text(); });
        return text == fFiles[0];
    })) << "the field's own handling of the drop did not run";
}

TEST_F(DropTest, DroppedTextIsInsertedIntoATextField)
{
    NewWindow("text drop", 320, 100);
    auto* field = new BTextControl(BRect(10, 10, 310, 30), "field", "Text", nullptr, nullptr);
    field->SetDivider(40);
    auto* beside = new DropView(BRect(10, 50, 310, 90), "beside");
    fWindow->AddChild(field);
    fWindow->AddChild(beside);
    Show();

    int x = 0;
    int y = 0;
    ScreenPoint(field, 150, 10, &x, &y);
    // The same text is offered under two type names, so the result does not depend on which of
    // them the field asks for.
    testsupport::XdndResult result = testsupport::xdndDrop(fXWindow, x, y,
        {{"text/plain;charset=utf-8", "dropped caf\xc3\xa9"},
            {"UTF8_STRING", "dropped caf\xc3\xa9"}});
    EXPECT_TRUE(result.accepted) << result.error;
    EXPECT_TRUE(result.taken) << result.error;
    EXPECT_TRUE(waitUntil([&] {
        std::string text;
        fWindow->Locked([&] { text = field->Text(); });
        return text == "dropped caf\xc3\xa9";
    })) << "the dropped text did not reach the field";
    // The view beside the field would accept a drop, so an empty list shows that the text went
    // only to the view under the pointer.
    EXPECT_TRUE(beside->Drops().empty());

    // Text goes in where it is dropped: here before the text there.
    ScreenPoint(field, 42, 10, &x, &y);
    // With the divider at 40, x = 42 is at the very start of the text part, left of the first
    // letter, so the new text must land in front.
    result = testsupport::xdndDrop(fXWindow, x, y, {{"UTF8_STRING", "first-"}});
    EXPECT_TRUE(result.taken) << result.error;
    std::string text;
    // Read once without polling: xdndDrop has already reported the drop as taken, so the text
    // should be in place by now.
    fWindow->Locked([&] { text = field->Text(); });
    EXPECT_EQ(text, "first-dropped caf\xc3\xa9");
}

::testing::Environment* const app = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

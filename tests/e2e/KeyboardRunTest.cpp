// The real knobwork executable filled in and finished from the keyboard
// alone, with XTest key events: Tab and Shift-Tab through every control
// (menus included) and round again, Space and Enter on the focused control,
// and Enter (or the keypad's) for Done from anywhere else. Each run's
// standard output is compared byte for byte.
#include "tests/support/Program.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::Program;

namespace {

class KeyboardRunTest : public testing::Test {
protected:
    // The program with the directive; its window found by title and given
    // the keyboard focus, which puts the focus on its first control.
    void Start(const std::string& directive, const std::string& title)
    {
        ASSERT_TRUE(fX.IsOpen()) << "no X display";
        fRun = std::make_unique<Program>(
            testsupport::withOwnDisplay(std::vector<std::string>{directive}));
        ASSERT_TRUE(fRun->Started());
        fWindow = fX.WaitForWindow(title, 20);
        ASSERT_NE(fWindow, 0u) << "no window titled " << title << "; stderr: " << fRun->ErrSoFar();
        fX.Focus(fWindow);
        fPopUps = testsupport::popUps(fX).size();
    }

    // Presses each key in turn, by keysym name; "shift+" before a name
    // holds Shift for it.
    void Keys(const std::vector<std::string>& keys)
    {
        const std::string shift = "shift+";
        for (const std::string& key : keys) {
            if (key.compare(0, shift.size(), shift) == 0)
                fX.PressKeyWith("Shift_L", key.substr(shift.size()));
            else
                fX.PressKey(key);
        }
        fX.Sync();
    }

    // Opens the focused menu with the key, moves down `down` items from the
    // marked one and picks with Enter; the list must open and close again.
    void PickWithKeys(const std::string& openKey, int down)
    {
        Keys({openKey});
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return testsupport::popUps(fX).size() > fPopUps; }, 20))
            << openKey << " did not open the focused menu; stderr: " << fRun->ErrSoFar();
        for (int i = 0; i < down; i++)
            Keys({"Down"});
        Keys({"Return"});
        ASSERT_NO_FATAL_FAILURE(WaitUntilClosed("Enter"));
    }

    // The list is gone and its loop has let go of the keyboard: keys sent
    // before that would still go to the list.
    void WaitUntilClosed(const std::string& key)
    {
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return testsupport::popUps(fX).size() <= fPopUps && fX.KeyboardIsFree(); }, 20))
            << key << " did not close the list";
    }

    void ExpectOut(const std::string& out)
    {
        ASSERT_TRUE(fRun->WaitForOut(out.size()))
            << "it wrote only " << fRun->OutSoFar() << "; stderr: " << fRun->ErrSoFar();
        EXPECT_EQ(fRun->OutSoFar(), out);
    }

    // The run ends by itself with exactly this on standard output.
    void ExpectEnd(const std::string& out)
    {
        const testsupport::Outcome& end = fRun->Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
        EXPECT_EQ(end.out, out);
        EXPECT_EQ(end.err, "");
        EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
    }

    testsupport::XDriver fX;
    std::unique_ptr<Program> fRun;
    unsigned long fWindow = 0;
    size_t fPopUps = 0;
};

} // namespace

TEST_F(KeyboardRunTest, EveryKindOfControlIsFilledFromTheKeyboardAndEnterFinishes)
{
    ASSERT_NO_FATAL_FAILURE(
        Start("{title: Keys, textcontrol: Name, menu: {items: [red, green, blue]},"
              " checkbox: Verbose, slider: {label: Level, min: 0, max: 10, init: 5},"
              " button: Apply, textcontrol: Last}",
            "Keys"));
    Keys({"B", "o", "b", "Tab"});
    ASSERT_NO_FATAL_FAILURE(PickWithKeys("space", 1));      // green
    Keys({"Tab", "space", "Tab", "Right", "Right", "Tab"}); // checked; 7
    Keys({"Return"});                                       // Apply, focused
    ASSERT_NO_FATAL_FAILURE(ExpectOut("Bob\ngreen\nVerbose\n7\nApply\n\n"));
    Keys({"Tab", "e", "n", "d", "KP_Enter"}); // Done, from the field
    ExpectEnd("Bob\ngreen\nVerbose\n7\nApply\n\nBob\ngreen\nVerbose\n7\n\nend\n");
}

TEST_F(KeyboardRunTest, TabWrapsAroundAndShiftTabGoesBackThroughTheMenus)
{
    // In panel order: the first menu, Go, the second menu, CANCEL, DONE.
    ASSERT_NO_FATAL_FAILURE(Start(
        "{title: Round, menu: {items: [a, b]}, button: Go, menu: {items: [x, y, z]}}", "Round"));
    // Five steps forward come back to the first menu.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_NO_FATAL_FAILURE(PickWithKeys("Down", 1)); // b
    // Back past the start: DONE, CANCEL, then the second menu.
    Keys({"shift+Tab", "shift+Tab", "shift+Tab"});
    ASSERT_NO_FATAL_FAILURE(PickWithKeys("Return", 2)); // z
    // Enter on a focused button of the description presses that button.
    Keys({"shift+Tab", "Return"});
    ASSERT_NO_FATAL_FAILURE(ExpectOut("b\nGo\nz\n"));
    // Enter on the focused DONE presses it.
    Keys({"Tab", "Tab", "Tab", "Return"});
    ExpectEnd("b\nGo\nz\nb\n\nz\n");
}

// Tab reaches the group once, on its chosen item; the arrows choose round
// the ends and take the focus along, so Shift-Tab comes back to the new
// choice. Keys sent in one burst each count.
TEST_F(KeyboardRunTest, ARadioGroupIsOneStopOfTabAndTheArrowsChoose)
{
    ASSERT_NO_FATAL_FAILURE(
        Start("{title: Radio, textcontrol: T,"
              " radio: {label: Size, items: [S, M, L], init: 2}, checkbox: After}",
            "Radio"));
    Keys({"Tab", "Down", "Down", "Up", "Right", "Left", "Left"}); // from M: L S L S L M
    Keys({"Tab", "space", "shift+Tab", "Up", "Return"});          // After; back on M, up to S
    ExpectEnd("\nS\nAfter\n");
}

// Up and Down step a number within its limits, typing takes only what
// makes a number, and what is typed outside the limits is brought in.
TEST_F(KeyboardRunTest, ANumberIsSteppedTypedAndKeptWithinItsLimits)
{
    ASSERT_NO_FATAL_FAILURE(Start("{title: Number, number: {label: Count, min: 1, max: 5, init: 4},"
                                  " number: {label: Scale, min: -1, max: 1, step: 0.25, digits: 2},"
                                  " number: {label: Far, max: 10}}",
        "Number"));
    Keys({"Up", "Up", "Up", "Down", "Tab"});                    // 4 5 5 5 4
    Keys({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}); // 0.00 gone
    Keys({"minus", "0", "period", "3", "x", "Up", "Tab"});      // -0.30, then -0.05
    Keys({"BackSpace", "9", "9", "Return"});                    // 99 is 10
    ExpectEnd("4\n-0.05\n10\n");
}

TEST_F(KeyboardRunTest, EscapeInAnOpenMenuClosesOnlyTheList)
{
    ASSERT_NO_FATAL_FAILURE(Start("{title: Stay, menu: {items: [one, two]}}", "Stay"));
    Keys({"space"});
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return testsupport::popUps(fX).size() > fPopUps; }, 20));
    Keys({"Down", "Escape"});
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed("Escape"));
    EXPECT_TRUE(fX.IsVisible(fWindow)) << "Escape closed the window too";
    // Nothing was picked: Done writes the marked item.
    Keys({"Tab", "Tab", "Return"});
    ExpectEnd("one\n");
}

TEST_F(KeyboardRunTest, WithoutADoneButtonEnterPressesOnlyAFocusedButton)
{
    ASSERT_NO_FATAL_FAILURE(Start(
        "{title: No done, done: '', textcontrol: {label: Name, init: x}, button: Go}", "No done"));
    // Enter in the field does nothing; on the focused Go it presses Go.
    Keys({"Return", "Tab", "Return"});
    ASSERT_NO_FATAL_FAILURE(ExpectOut("x\nGo\n"));
    Keys({"Escape"});
    ExpectEnd("x\nGo\n");
}

TEST_F(KeyboardRunTest, PageKeysMoveASliderByATenthOfItsRangeAndHomeAndEndToItsLimits)
{
    struct Case {
        const char* slider;
        std::vector<std::string> keys;
        const char* out;
    };
    const Case cases[] = {
        {"{min: 0, max: 50, init: 20}", {"Prior"}, "25\n"},
        {"{min: 0, max: 50, init: 20}", {"Next", "Next"}, "10\n"},
        {"{min: 0, max: 50, init: 48}", {"Prior"}, "50\n"}, // no further than the end
        {"{min: 0, max: 50, init: 20}", {"End", "Next"}, "45\n"},
        {"{min: -5, max: 95, init: 0}", {"Home", "Prior"}, "5\n"},
        {"{min: 0, max: 3, init: 1}", {"Prior"}, "2\n"},  // a step of at least one
        {"{min: 10, max: 0, init: 5}", {"Prior"}, "6\n"}, // limits in either order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " " + c.keys[0]);
        ASSERT_NO_FATAL_FAILURE(
            Start(std::string("{title: Pages, slider: ") + c.slider + "}", "Pages"));
        Keys(c.keys);
        Keys({"Return"});
        ExpectEnd(c.out);
    }
}

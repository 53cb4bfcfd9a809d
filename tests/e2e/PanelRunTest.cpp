// The real knobwork executable under X, played by real input: typing,
// clicks, a pop-up pick, slider drags, a file dropped from a file manager,
// the close box. Each run's standard output is compared byte for byte, with
// standard error and the exit status.
#include "panel/Panel.h"
#include "tests/e2e/PanelTwin.h"

#include "description/Element.h"
#include "host/interface/StringView.h"
#include "host/interface/TextControl.h"
#include "host/interface/View.h"
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/SelectionOwner.h"
#include "tests/support/XDriver.h"
#include "tests/support/XdndSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using e2e::PanelScreen;
using e2e::PanelTwin;
using e2e::ScreenPoint;
using testsupport::Program;

namespace {

// One run: the program started with the words, its twin built from the
// same directive, and its window found by title.
class PanelRunTest : public testing::Test {
protected:
    // The program with the words. typedLater: text the test will type,
    // whose characters the keyboard map must hold before the program
    // starts (see Launch).
    void Start(const std::vector<std::string>& words, const std::string& title,
        const std::string& typedLater = "")
    {
        Launch(words, e2e::joined(words), title, typedLater);
    }

    // The program with -f and the files, in the order given.
    void StartFiles(const std::vector<std::string>& files, const std::string& title,
        const std::string& typedLater = "")
    {
        std::vector<std::string> words;
        std::string directive;
        for (const std::string& file : files) {
            words.push_back("-f");
            words.push_back(file);
            directive += e2e::fileText(file);
        }
        Launch(words, directive, title, typedLater);
    }

    void Launch(const std::vector<std::string>& words, const std::string& directive,
        const std::string& title, const std::string& typedLater)
    {
        ASSERT_TRUE(fX.IsOpen()) << "no X display";
        // The driver lends characters without a key a spare keycode each.
        // A client that sees several such changes in quick succession can
        // miss one and drop that character (Xlib's keyboard map under
        // XKB), so they are all made before the program starts: typed once
        // while no window of ours is there to take them.
        if (!typedLater.empty())
            fX.TypeText(typedLater);
        fTwin = std::make_unique<PanelTwin>(directive);
        ASSERT_TRUE(fTwin->Built()) << "the directive does not read: " << directive;
        fRun = std::make_unique<Program>(testsupport::withOwnDisplay(words));
        ASSERT_TRUE(fRun->Started());
        fScreen = std::make_unique<PanelScreen>(fX, *fTwin);
        std::string problem = fScreen->Open(title);
        ASSERT_EQ(problem, "") << "stderr: " << fRun->ErrSoFar();
        fX.Focus(fScreen->Xid());
    }

    // The run ends by itself with exactly this on standard output, the
    // warnings (else nothing) on standard error, and the status; its window
    // is gone.
    void ExpectEnd(const std::string& out, int status = 0, const std::string& err = "")
    {
        const testsupport::Outcome& end = fRun->Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
        EXPECT_EQ(end.out, out);
        EXPECT_EQ(end.err, err);
        EXPECT_EQ(end.status, status) << "ended by signal " << end.signal;
        EXPECT_TRUE(fX.WaitUntilGone(fScreen->Xid()));
    }

    BView* View(int i) { return fTwin->ViewOf(i); }

    testsupport::XDriver fX;
    std::unique_ptr<PanelTwin> fTwin;
    std::unique_ptr<Program> fRun;
    std::unique_ptr<PanelScreen> fScreen;
};

// Drops the files on the text part of field i, as a file manager does.
testsupport::XdndResult dropFiles(
    PanelScreen& screen, BView* field, const std::vector<std::string>& paths)
{
    BRect bounds = field->Bounds();
    ScreenPoint p = screen.At(field, bounds.right - 10, bounds.Height() / 2);
    return testsupport::xdndDrop(
        screen.Xid(), p.x, p.y, {{"text/uri-list", testsupport::uriListFor(paths)}});
}

const std::string kTypical
    = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";

// A text field holding abc, a menu on y, a label, a checked box, a slider
// at 42 and a button Apply: Done writes five lines, the label none.
const std::string kFive
    = "{title: Five, textcontrol: {label: Text, init: abc}, menu: {items: [x, y, z], init: 2},"
      " label: Not a line, checkbox: {label: Verbose, init: on},"
      " slider: {label: Level, init: 42}, button: Apply}";
const std::string kFiveDone = "abc\ny\nVerbose\n42\n\n";
const std::string kFiveApply = "abc\ny\nVerbose\n42\nApply\n";

} // namespace

TEST_F(PanelRunTest, TypingBobThenDoneWritesTheFieldAndTheCheckedBox)
{
    ASSERT_NO_FATAL_FAILURE(Start({kTypical}, "Ask"));
    fScreen->TypeInto(0, "Bob");
    fScreen->ClickButton("OK button");
    ExpectEnd("Bob\nVerbose\n");
}

TEST_F(PanelRunTest, ADoubleClickOnDoneWritesOneSetOfLines)
{
    // The second click reaches the window before it has closed: a script
    // reading lines by position must still get exactly one set.
    ASSERT_NO_FATAL_FAILURE(Start({kTypical}, "Ask"));
    fScreen->TypeInto(0, "Bob");
    fScreen->DoubleClickButton("OK button");
    ExpectEnd("Bob\nVerbose\n");
}

TEST_F(PanelRunTest, TheWindowOpensWhereTheDirectiveSays)
{
    struct Case {
        const char* directive;
        const char* title;
        int x, y;
    };
    const Case cases[] = {
        {"{title: Default place, label: Here}", "Default place", 100, 100},
        {"{title: Placed, panel: 300 200, label: There}", "Placed", 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NO_FATAL_FAILURE(Start({c.directive}, c.title));
        testsupport::WindowGeometry geometry;
        ASSERT_TRUE(fX.Geometry(fScreen->Xid(), &geometry));
        EXPECT_EQ(geometry.x, c.x);
        EXPECT_EQ(geometry.y, c.y);
        fX.SendDeleteWindow(fScreen->Xid());
        ExpectEnd("");
    }
}

// What xprop shows of the window: a dialog, with knobwork's icon at 16, 32
// and 48 pixels, each a round knob (clear corners, an opaque face).
TEST_F(PanelRunTest, TheWindowIsADialogWithKnobworksIconInThreeSizes)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Kind, label: Here}"}, "Kind"));
    // Both come once the first frame is out.
    std::vector<unsigned long> types, icon;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        types = fX.Property(fScreen->Xid(), "_NET_WM_WINDOW_TYPE");
        icon = fX.Property(fScreen->Xid(), "_NET_WM_ICON");
        return !types.empty() && !icon.empty();
    })) << "no window type or no icon";
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(fX.AtomName(types[0]), "_NET_WM_WINDOW_TYPE_DIALOG");

    // Width, height, then width x height pixels of ARGB, for each size.
    std::vector<unsigned long> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        unsigned long width = icon[at], height = icon[at + 1];
        ASSERT_EQ(width, height);
        ASSERT_LE(at + 2 + width * height, icon.size()) << "a cut icon of " << width;
        const unsigned long* pixels = &icon[at + 2];
        auto alpha = [&](unsigned long x, unsigned long y) { return pixels[y * width + x] >> 24; };
        EXPECT_EQ(alpha(0, 0), 0u) << width;
        EXPECT_EQ(alpha(width - 1, height - 1), 0u) << width;
        EXPECT_EQ(alpha(width / 2, height / 2), 255u) << width;
        EXPECT_EQ(alpha(width / 2, 2), 255u) << width << ": no rim";
        sizes.push_back(width);
        at += 2 + width * height;
    }
    EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48}));
    fX.SendDeleteWindow(fScreen->Xid());
    ExpectEnd("");
}

TEST_F(PanelRunTest, DoneWritesOneLinePerControlButNoneForALabel)
{
    ASSERT_NO_FATAL_FAILURE(Start({kFive}, "Five"));
    fScreen->ClickButton("OK button");
    ExpectEnd(kFiveDone);
}

TEST_F(PanelRunTest, EachPressOfAButtonWritesAFullSetAndTheWindowStays)
{
    ASSERT_NO_FATAL_FAILURE(Start({kFive}, "Five"));
    fScreen->Click(View(5));
    ASSERT_TRUE(fRun->WaitForOut(kFiveApply.size())) << fRun->OutSoFar();
    EXPECT_EQ(fRun->OutSoFar(), kFiveApply);
    fScreen->Click(View(5));
    ASSERT_TRUE(fRun->WaitForOut(2 * kFiveApply.size())) << fRun->OutSoFar();
    EXPECT_EQ(fRun->OutSoFar(), kFiveApply + kFiveApply);
    EXPECT_FALSE(fRun->Ended());
    EXPECT_TRUE(fX.IsVisible(fScreen->Xid()));
    // Done afterwards writes the set once more, the button's line empty.
    fScreen->ClickButton("OK button");
    ExpectEnd(kFiveApply + kFiveApply + kFiveDone);
}

TEST_F(PanelRunTest, CancelTheCloseBoxAndEscapeWriteNothingAtAll)
{
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [this] { fScreen->ClickButton("Cncl button"); }},
        {"the close box", [this] { fX.SendDeleteWindow(fScreen->Xid()); }},
        {"Escape",
            [this] {
                fScreen->Click(View(0));
                fX.PressKey("Escape");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start({kFive}, "Five"));
        c.close();
        ExpectEnd("");
    }
}

TEST_F(PanelRunTest, ACloseRequestWhileAMenuIsOpenClosesThePanelLikeCancel)
{
    // The pop-up holds the pointer and the keyboard; the window manager's
    // close request still reaches the panel, which closes it and its menu.
    ASSERT_NO_FATAL_FAILURE(Start({kFive}, "Five"));
    ASSERT_EQ(fScreen->OpenMenu(1), "");
    ASSERT_FALSE(testsupport::popUps(fX).empty()) << "the pop-up did not stay open";
    fX.SendDeleteWindow(fScreen->Xid());
    ExpectEnd("");
    EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::popUps(fX).empty(); }))
        << "the pop-up outlived the panel";
}

TEST_F(PanelRunTest, AButtonMarkedDoneWritesItsLabelAndEndsTheRun)
{
    // "done" marks the button whatever its value says, with a warning that
    // changes neither the answers nor the status.
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Go, textcontrol: {label: Name, init: x}, button: {label: Go, done: no},"
               " button: Other}"},
            "Go"));
    fScreen->Click(View(1));
    ExpectEnd("x\nGo\n\n", 0,
        "knobwork: warning: line 1, column 76: done: no marks the button as done all the"
        " same\n");
}

TEST_F(PanelRunTest, LabelsOnlyWriteNothingAndDoneEndsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Words, label: Hello, label: World}"}, "Words"));
    fScreen->ClickButton("OK button");
    ExpectEnd("");
}

TEST_F(PanelRunTest, AMenuItemPickedWithTheMouseIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(Start(
        {"{title: Pick, menu: {items: [alpha, beta, gamma]}, menu: {items: [one, two], init: 2}}"},
        "Pick"));
    EXPECT_EQ(fScreen->PickMenuItem(0, 2), "");
    fScreen->ClickButton("OK button");
    ExpectEnd("gamma\ntwo\n");
}

TEST_F(PanelRunTest, SlidersDraggedPastTheirEndsWriteTheirLimits)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Slide, slider: {label: Up, min: -20, max: 20, init: 3},"
                                   " slider: {label: Down, min: 5, max: 50}}"},
        "Slide"));
    fScreen->DragSlider(0, true);
    fScreen->DragSlider(1, false);
    fScreen->ClickButton("OK button");
    ExpectEnd("20\n5\n");
}

TEST_F(PanelRunTest, ASliderShowsTheValueDoneWrites)
{
    // A start value outside the slider's range is brought into it before it
    // shows; the read-out holds it uncut and Done writes the same value.
    struct Case {
        const char* what;
        const char* slider;
        const char* value;
    };
    const Case cases[] = {
        {"no init: the panel's midpoint, beyond its own range", "{min: 10, max: 20}", "20"},
        {"init above max", "{min: 0, max: 9, init: 55}", "9"},
        {"init below min", "{min: 10, max: 20, init: -5}", "10"},
        {"min above max, init below both", "{min: 20, max: 10, init: 5}", "10"},
        {"min above max, no init", "{min: 30, max: 10}", "30"},
        {"init inside the range", "{min: -10, max: 100, init: 100}", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(
            Start({std::string("{title: Read-out, slider: ") + c.slider + "}"}, "Read-out"));
        auto* readOut = static_cast<BStringView*>(View(0)->FindView("value"));
        ASSERT_NE(readOut, nullptr);
        ASSERT_NE(readOut->Text(), nullptr);
        EXPECT_STREQ(readOut->Text(), c.value);
        float wanted = 0;
        readOut->GetPreferredSize(&wanted, nullptr);
        EXPECT_GE(readOut->Bounds().Width(), wanted) << "the read-out cuts " << readOut->Text();
        fScreen->ClickButton("OK button");
        ExpectEnd(std::string(c.value) + "\n");
    }
}

// A click on an item chooses it; an item chosen by no one is the first.
TEST_F(PanelRunTest, ARadioItemClickedIsWrittenAndWithoutInitTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Radio, radio: {label: Size, items: [S, M, L], init: 2},"
                                   " radio: [a, b]}"},
        "Radio"));
    BView* group = View(0);
    ASSERT_NE(group, nullptr);
    // The label's row, then the items'.
    fScreen->Click(group->ChildAt(3));
    fScreen->Click(group->ChildAt(1));
    fScreen->Click(group->ChildAt(3));
    fScreen->ClickButton("OK button");
    ExpectEnd("L\na\n");
}

// The buttons at the right end of a number's field: - then +, each as
// wide as the field is high.
TEST_F(PanelRunTest, TheButtonsOfANumberStepIt)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Number, number: {label: Count, init: 7}}"}, "Number"));
    BView* number = View(0);
    ASSERT_NE(number, nullptr);
    BRect bounds = number->Bounds();
    const float middle = bounds.Height() / 2;
    ScreenPoint plus = fScreen->At(number, bounds.right - middle, middle);
    ScreenPoint minus = fScreen->At(number, bounds.right - 3 * middle, middle);
    fX.Click(plus.x, plus.y);
    fX.Click(plus.x, plus.y);
    fX.Click(minus.x, minus.y);
    fScreen->ClickButton("OK button");
    ExpectEnd("8\n");
}

// A tip shows while the pointer rests on its control and goes when the
// pointer moves to one without; a moment after Tab has brought the focus
// to a control with a tip, it shows, and it goes when Tab moves on.
TEST_F(PanelRunTest, TipsShowOnTheControlUnderThePointerAndOnTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Tips, textcontrol: Plain, checkbox: {label: Verbose, tip: Say more},"
               " radio: {label: Size, items: [S, M], tip: How big}, checkbox: After}"},
            "Tips"));
    const size_t before = testsupport::popUps(fX).size();
    auto tipShown = [&] { return testsupport::popUps(fX).size() > before; };
    auto tipGone = [&] { return testsupport::popUps(fX).size() == before; };
    ScreenPoint verbose = fScreen->Center(View(1));
    ScreenPoint after = fScreen->Center(View(3));
    fX.MoveTo(verbose.x, verbose.y);
    EXPECT_TRUE(testsupport::waitUntil(tipShown, 20)) << "no tip on the control under the pointer";
    fX.MoveTo(after.x, after.y);
    EXPECT_TRUE(testsupport::waitUntil(tipGone, 20)) << "the tip stayed when the pointer left";
    fX.PressKey("Tab"); // Verbose
    fX.PressKey("Tab"); // the radio group, on S
    EXPECT_TRUE(testsupport::waitUntil(tipShown, 20)) << "no tip a moment after the focus came";
    fX.PressKey("Tab"); // After
    EXPECT_TRUE(testsupport::waitUntil(tipGone, 20)) << "the tip stayed when the focus left";
    fScreen->ClickButton("OK button");
    ExpectEnd("\n\nS\n\n");
}

TEST_F(PanelRunTest, ClickedCheckBoxesWriteTheirNewState)
{
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Tick, checkbox: {label: Was on, init: on}, checkbox: Was off,"
               " checkbox: Untouched}"},
            "Tick"));
    fScreen->Click(View(0));
    fScreen->Click(View(1));
    fScreen->ClickButton("OK button");
    ExpectEnd("\nWas off\n\n");
}

TEST_F(PanelRunTest, AFileDroppedOnAFieldGivesItsPath)
{
    testsupport::ScratchFolder scratch("knobwork-e2e-");
    std::string path = scratch.File("report été.txt");
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Drop, textcontrol: {label: File, init: typed before}, textcontrol: Other}"},
            "Drop"));
    testsupport::XdndResult dropped = dropFiles(*fScreen, View(0), {path});
    EXPECT_TRUE(dropped.finished) << dropped.error;
    fScreen->ClickButton("OK button");
    ExpectEnd(path + "\n\n");
}

TEST_F(PanelRunTest, DropsThatPutNoPathIntoAFieldAreRefused)
{
    // The source drops even after a refusal, as some do: XdndFinished must
    // say no, and every answer stays as it was.
    testsupport::ScratchFolder scratch("knobwork-e2e-");
    std::string path = scratch.File("file.txt");
    std::string list = testsupport::uriListFor({path});
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Refuse, textcontrol: {label: File, init: kept}, checkbox: Box,"
               " slider: {label: Level, init: 7}, button: Apply}"},
            "Refuse"));
    testsupport::XdndOptions anyway;
    anyway.dropWhenRefused = true;
    testsupport::XdndOptions wide = anyway;
    wide.format = 32;
    struct Case {
        const char* what;
        ScreenPoint where;
        std::string list;
        testsupport::XdndOptions options;
        const char* type = "text/uri-list";
    };
    BView* field = View(0);
    ScreenPoint onField
        = fScreen->At(field, field->Bounds().right - 10, field->Bounds().Height() / 2);
    const Case cases[] = {
        {"a link on the field", onField, "http://example.org/a.txt\r\n", anyway},
        {"a file of no folder on the field", onField,
            testsupport::uriListFor({"/no-such-folder-here/a"}), anyway},
        {"32-bit data on the field", onField, list, wide},
        {"a name with a line break on the field", onField,
            testsupport::uriListFor({scratch.File("two\nlines")}), anyway},
        {"a file on the check box", fScreen->Center(View(1)), list, anyway},
        {"a file on the slider", fScreen->Center(View(2)), list, anyway},
        {"a file on the button", fScreen->Center(View(3)), list, anyway},
        {"a file on the background", fScreen->At(field, -1, -1), list, anyway},
        {"text on the check box", fScreen->Center(View(1)), "words", anyway, "text/plain"},
        {"text on the slider", fScreen->Center(View(2)), "words", anyway, "UTF8_STRING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::XdndResult result = testsupport::xdndDrop(
            fScreen->Xid(), c.where.x, c.where.y, {{c.type, c.list}}, c.options);
        EXPECT_FALSE(result.accepted) << "XdndStatus said the drop was wanted";
        EXPECT_TRUE(result.finished) << result.error;
        EXPECT_FALSE(result.taken) << "XdndFinished said the drop was taken";
    }
    fScreen->ClickButton("OK button");
    ExpectEnd("kept\n\n7\n\n");
}

TEST_F(PanelRunTest, Utf8TextIsWrittenAsTyped)
{
    // The directive's own non-ASCII texts: the title finds the window, the
    // label shows; the typed text comes back byte for byte.
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Frågor, textcontrol: Namn på ön, checkbox: {label: Ångström ✓, init: on}}"},
            "Frågor", "Grüße, 日本"));
    fScreen->TypeInto(0, "Grüße, 日本");
    fScreen->ClickButton("OK button");
    ExpectEnd("Grüße, 日本\nÅngström ✓\n");
}

TEST_F(PanelRunTest, APasswordIsWrittenAsTypedAfterItsStartText)
{
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Login, password: {label: Passphrase, init: ab},"
                                   " password: Again, checkbox: After}"},
        "Login", "c d日é"));
    fScreen->TypeInto(0, "c d日é");
    fScreen->ClickButton("OK button");
    ExpectEnd("abc d日é\n\n\n");
}

TEST_F(PanelRunTest, AStartTextWithANewlineIsOneLine)
{
    // The directive's text follows the rule for typed text: the break is a
    // blank, and the answers after the field keep their lines.
    ASSERT_NO_FATAL_FAILURE(Start(
        {"{title: Lines, textcontrol: {label: Text, init: \"first\\nsecond\"}, checkbox: After}"},
        "Lines"));
    fScreen->ClickButton("OK button");
    ExpectEnd("first second\n\n");
}

TEST_F(PanelRunTest, LineBreaksFromTheUserKeepOneLinePerField)
{
    // Typed, pasted from either selection, dropped: each break is a blank,
    // other control characters stay out, and every answer after the fields
    // keeps its line.
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Breaks, textcontrol: Typed, textcontrol: Clipboard, textcontrol: Primary,"
               " textcontrol: Dropped, checkbox: {label: After, init: on}}"},
            "Breaks"));
    fScreen->TypeInto(0, "a");
    fX.PressKeyWith("Control_L", "j");
    fX.TypeText("b");
    fX.PressKeyWith("Control_L", "m");
    fX.TypeText("c");
    fX.PressKey("Linefeed");
    fX.TypeText("d");

    auto paste = [&](const char* selection, const std::string& bytes, int field) {
        testsupport::SelectionOwner owner(selection, bytes);
        ASSERT_TRUE(owner.Owns());
        BView* view = View(field);
        ScreenPoint p = fScreen->At(view, view->Bounds().right - 10, view->Bounds().Height() / 2);
        if (std::string(selection) == "PRIMARY") {
            fX.Click(p.x, p.y, 2);
        } else {
            fX.Click(p.x, p.y);
            fX.PressKeyWith("Control_L", "v");
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return owner.Served() > 0; }))
            << "the field never asked for " << selection;
    };
    paste("CLIPBOARD", std::string("1\n2\r\n3\0004\x1b", 9), 1);
    paste("PRIMARY", "p\n\nq", 2);

    BView* dropped = View(3);
    ScreenPoint p
        = fScreen->At(dropped, dropped->Bounds().right - 10, dropped->Bounds().Height() / 2);
    testsupport::XdndResult result
        = testsupport::xdndDrop(fScreen->Xid(), p.x, p.y, {{"text/plain", "d\re"}});
    EXPECT_TRUE(result.taken) << result.error;

    fScreen->ClickButton("OK button");
    ExpectEnd("a b c d\n1 2 34\np  q\nd e\nAfter\n");
}

TEST_F(PanelRunTest, AReaderThatHasGoneAwayDoesNotKillTheRun)
{
    ASSERT_NO_FATAL_FAILURE(Start({kTypical}, "Ask"));
    fRun->CloseOut();
    fScreen->TypeInto(0, "Bob");
    fScreen->ClickButton("OK button");
    const testsupport::Outcome& end = fRun->Wait(20);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal << " (13 is SIGPIPE)";
    EXPECT_EQ(end.err, "");
    EXPECT_TRUE(fX.WaitUntilGone(fScreen->Xid()));
}

TEST_F(PanelRunTest, LinesWithoutAnythingToSayAreEmpty)
{
    // A menu without items, a checked box without a label and a pressed
    // button without one: each keeps its line, empty.
    ASSERT_NO_FATAL_FAILURE(Start({"{title: Blank, menu: {label: No items}, checkbox: {init: on},"
                                   " button: {done: yes}, textcontrol: {label: After, init: end}}"},
        "Blank"));
    fScreen->Click(View(2));
    ExpectEnd("\n\n\nend\n");
}

TEST_F(PanelRunTest, FramesFarOutsideWhatXAllowsDoNotEndTheRun)
{
    // The views keep their frames, the native window stays within what X
    // takes: the run goes on and Done still answers.
    struct Case {
        const char* title;
        const char* directive;
        const char* doneOut;
    };
    const Case cases[] = {
        {"Wide", "{title: Wide, textcontrol: {label: Wide, width: 100000, init: w}}", "w\n"},
        {"Far up",
            "{title: Far up, textcontrol: {label: Far, init: f, pos: below -50000 -50000},"
            " checkbox: {label: Near, init: on, pos: below left 50000}}",
            "f\nNear\n"},
        {"Tall",
            "{title: Tall, width: 30, height: 70000, label: Tall, textcontrol: {label: T,"
            " init: t, height: 20, pos: right top}}",
            "t\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fTwin = std::make_unique<PanelTwin>(c.directive);
        ASSERT_TRUE(fTwin->Built());
        fRun = std::make_unique<Program>(
            testsupport::withOwnDisplay(std::vector<std::string>{c.directive}));
        fScreen = std::make_unique<PanelScreen>(fX, *fTwin);
        // The native size is cut to what X takes, so the twin's size cannot
        // match; its frames still give the places inside the window.
        std::string opened = fScreen->Open(c.title);
        ASSERT_NE(fScreen->Xid(), 0u) << opened << "; stderr: " << fRun->ErrSoFar();
        testsupport::WindowGeometry geometry;
        ASSERT_TRUE(fX.Geometry(fScreen->Xid(), &geometry));
        EXPECT_LE(geometry.width, 32767);
        EXPECT_LE(geometry.height, 32767);
        BRect panel = fTwin->Window()->Bounds();
        EXPECT_GE(std::max(panel.Width(), panel.Height()), 1280) << "not that large after all";
        // A panel larger than the screen opens at a size that fits it.
        EXPECT_LE(geometry.x + geometry.width, 1280);
        EXPECT_LE(geometry.y + geometry.height, 1024);
        // Done where it is on the screen; else the close box.
        ScreenPoint p = fScreen->Center(fTwin->Find("OK button"));
        bool reachable = p.x >= 0 && p.y >= 0 && p.x < 1280 && p.y < 1024;
        if (reachable)
            fScreen->ClickButton("OK button");
        else
            fX.SendDeleteWindow(fScreen->Xid());
        const testsupport::Outcome& end = fRun->Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end";
        EXPECT_EQ(end.out, reachable ? c.doneOut : "");
        EXPECT_EQ(end.err, "");
        EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
    }
}

TEST_F(PanelRunTest, AHundredThousandControlsOrMenuItemsOpenAndAnswer)
{
    // Each panel grows with every element it takes in: the window with a
    // column of check boxes, one menu with its items. Both open at once and
    // answer as a small panel does.
    const int count = 100000;
    std::string boxes = "title: Boxes\nbutton: {label: Go, done: yes}\n";
    std::string boxesOut = "Go\nc0\n";
    for (int i = 0; i < count; i++) {
        boxes += "checkbox: c" + std::to_string(i) + "\n";
        if (i > 0)
            boxesOut += "\n";
    }
    std::string items = "title: Items\nmenu: {init: " + std::to_string(count) + ", items: [";
    for (int i = 0; i < count; i++)
        items += (i ? ", i" : "i") + std::to_string(i);
    items += "]}\n";
    struct Case {
        const char* title;
        std::string directive;
        std::function<void(PanelScreen&, const PanelTwin&)> answer;
        std::string out;
    };
    const Case cases[] = {
        {"Boxes", boxes,
            [](PanelScreen& s, const PanelTwin& t) {
                s.Click(t.ViewOf(1)); // c0
                s.Click(t.ViewOf(0)); // Go
            },
            boxesOut},
        {"Items", items, [](PanelScreen& s, const PanelTwin&) { s.ClickButton("OK button"); },
            "i" + std::to_string(count - 1) + "\n"},
    };
    testsupport::ScratchFolder scratch("knobwork-e2e-");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string path = scratch.File(std::string(c.title) + ".yml");
        std::ofstream(path, std::ios::trunc) << c.directive;
        fTwin = std::make_unique<PanelTwin>(c.directive);
        ASSERT_TRUE(fTwin->Built());
        fRun = std::make_unique<Program>(
            testsupport::withOwnDisplay(std::vector<std::string>{"-f", path}));
        fScreen = std::make_unique<PanelScreen>(fX, *fTwin);
        // The column is far taller than X allows: its native height is cut,
        // so only the window's coming matters here, not its size.
        std::string opened = fScreen->Open(c.title);
        ASSERT_NE(fScreen->Xid(), 0u) << opened << "; stderr: " << fRun->ErrSoFar();
        c.answer(*fScreen, *fTwin);
        const testsupport::Outcome& end = fRun->Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end";
        EXPECT_EQ(end.out, c.out);
        EXPECT_EQ(end.err, "");
        EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
    }
}

namespace {

// The shipped examples, opened with -f as the README shows, answered by a
// user: what each one writes for those answers.
struct ExampleCase {
    const char* file;
    const char* title;
    const char* typed; // characters typed in the run, if any
    std::function<void(PanelScreen&, const PanelTwin&)> answer;
    std::string out; // for the scratch file below: "@" stands for its path
};

const char* const kDropped = "/tmp/knobwork-e2e-photos.tar.gz";

const ExampleCase exampleCases[] = {
    {"name-and-options.yml", "New project", "knobwork",
        [](PanelScreen& s, const PanelTwin& t) {
            s.TypeInto(0, "knobwork");
            s.Click(t.ViewOf(2)); // Add a README
            s.ClickButton("OK button");
        },
        "knobwork\nInitialise a git repository\nAdd a README\n\n"},
    {"settings.yml", "Convert photos", "",
        [](PanelScreen& s, const PanelTwin& t) {
            s.DragSlider(0, false);              // quality to its least
            EXPECT_EQ(s.PickMenuItem(3, 2), ""); // WebP
            EXPECT_EQ(s.PickMenuItem(5, 1), ""); // Greyscale
            s.Click(t.ViewOf(6));                // metadata kept
            s.ClickButton("OK button");
        },
        "10\n1600\nWebP\nGreyscale\n\n"},
    {"two-columns.yml", "New account", "ada Lovelace",
        [](PanelScreen& s, const PanelTwin& t) {
            s.TypeInto(0, "ada");
            s.TypeInto(1, "Ada Lovelace");
            s.Click(t.ViewOf(2)); // Administrator
            s.Click(t.ViewOf(4)); // no home folder
            s.ClickButton("OK button");
        },
        "ada\nAda Lovelace\nAdministrator\n\n\n\n"},
    {"every-kind.yml", "Wi-Fi connection", "s3cret pass",
        [](PanelScreen& s, const PanelTwin& t) {
            s.TypeInto(1, "s3cret pass");
            s.Click(t.ViewOf(2)->ChildAt(1)); // 2.4 GHz, below the group's label
            s.ClickButton("OK button");
        },
        "home\ns3cret pass\n2.4 GHz\n80 MHz\n3\n2.5\n-70\nConnect now\n\n"},
    {"drop-file.yml", "Unpack archive", "",
        [](PanelScreen& s, const PanelTwin& t) {
            testsupport::XdndResult dropped = dropFiles(s, t.ViewOf(1), {kDropped});
            EXPECT_TRUE(dropped.finished) << dropped.error;
            s.ClickButton("OK button");
        },
        "@\n.\n\n"},
};

void PrintTo(const ExampleCase& c, std::ostream* out)
{
    *out << c.file;
}

class ExampleRunTest : public PanelRunTest, public testing::WithParamInterface<ExampleCase> {};

} // namespace

TEST_P(ExampleRunTest, OpensAndAnswers)
{
    const ExampleCase& c = GetParam();
    std::ofstream(kDropped) << "archive";
    ASSERT_NO_FATAL_FAILURE(
        StartFiles({std::string(KNOBWORK_EXAMPLES_DIR) + "/" + c.file}, c.title, c.typed));
    c.answer(*fScreen, *fTwin);
    std::string out = c.out;
    if (out.compare(0, 1, "@") == 0)
        out = kDropped + out.substr(1);
    ExpectEnd(out);
    unlink(kDropped);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRunTest, testing::ValuesIn(exampleCases),
    [](const testing::TestParamInfo<ExampleCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

namespace {

// One use of a field's menu: opened on the field (by the right button, or
// by the Menu key on the focused field), the item reached with Down
// (which passes over dimmed items) picked with Enter.
struct MenuUse {
    bool byKey;
    int downs;
};
// Down passes over dimmed items: from a field's menu with no selection
// (Undo, Paste, Select All), and with one (every item but Cut and Copy for
// a password), so many Downs reach these.
const MenuUse kSelectAll{false, 3}, kPasteHere{false, 2}, kUndo{false, 1}, kCut{false, 2},
    kCopy{false, 3}, kDelete{false, 5};

// A step of a field's case: a use of its menu, text typed, or a key.
struct FieldStep {
    MenuUse menu = {false, 0};
    std::string typed;
    std::string key;
};
FieldStep use(MenuUse menu)
{
    FieldStep step;
    step.menu = menu;
    return step;
}
FieldStep typed(std::string text)
{
    FieldStep step;
    step.typed = std::move(text);
    return step;
}
FieldStep pressed(std::string key)
{
    FieldStep step;
    step.key = std::move(key);
    return step;
}

} // namespace

// Each item of a field's menu does what it says; a password's menu offers
// no Cut or Copy (Down passes over them: three Downs reach Delete).
TEST_F(PanelRunTest, AFieldsMenuUndoesCutsCopiesPastesDeletesAndSelectsAll)
{
    const std::string field = "{title: Menu, textcontrol: {label: Text, init: alpha-beta.gamma}}";
    const std::string password = "{title: Menu, password: {label: Secret, init: hidden}}";
    struct Case {
        const char* what;
        const std::string& directive;
        std::vector<FieldStep> steps;
        const char* out;
    };
    // Each begins with End: the caret at the end, nothing selected.
    const Case cases[] = {
        {"Select All, then typing replaces", field, {pressed("End"), use(kSelectAll), typed("x")},
            "x\n"},
        {"the Menu key opens it", field, {pressed("End"), use({true, 3}), typed("k")}, "k\n"},
        {"Copy, then Paste at the end", field,
            {pressed("End"), use(kSelectAll), use(kCopy), pressed("End"), use(kPasteHere)},
            "alpha-beta.gammaalpha-beta.gamma\n"},
        {"Cut, then Paste after a letter", field,
            {pressed("End"), use(kSelectAll), use(kCut), typed("z"), use(kPasteHere)},
            "zalpha-beta.gamma\n"},
        {"Delete takes the text away without copying it", field,
            {pressed("End"), use(kSelectAll), use(kDelete), use(kPasteHere)}, "\n"},
        {"Undo takes back the typing", field, {pressed("End"), typed("xyz"), use(kUndo)},
            "alpha-beta.gamma\n"},
        // With the text selected, three Downs reach Copy where it is offered.
        {"no Cut or Copy for a password", password,
            {pressed("End"), use(kSelectAll), use({false, 3})}, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start({c.directive}, "Menu"));
        auto* control = static_cast<BTextControl*>(View(0));
        ScreenPoint at = fScreen->At(control, (control->Divider() + control->Bounds().right) / 2,
            control->Bounds().Height() / 2);
        for (const FieldStep& step : c.steps) {
            if (!step.typed.empty()) {
                fX.TypeText(step.typed);
                continue;
            }
            if (!step.key.empty()) {
                fX.PressKey(step.key);
                continue;
            }
            size_t before = testsupport::popUps(fX).size();
            if (step.menu.byKey)
                fX.PressKey("Menu");
            else
                fX.Click(at.x, at.y, 3);
            testsupport::WindowGeometry menu;
            ASSERT_TRUE(testsupport::waitForSettledPopUp(fX, before, &menu)) << "no menu";
            for (int i = 0; i < step.menu.downs; i++)
                fX.PressKey("Down");
            fX.PressKey("Return");
            ASSERT_TRUE(testsupport::waitUntil([&] {
                return testsupport::popUps(fX).size() <= before && fX.KeyboardIsFree();
            })) << "the menu did not close";
        }
        fX.Sync();
        fScreen->ClickButton("OK button");
        ExpectEnd(c.out);
    }
}

// A double click selects a word of letters and digits: '-' and '.' end it.
TEST_F(PanelRunTest, ADoubleClickSelectsAWordOfLettersAndDigits)
{
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Words, textcontrol: {label: Text, width: 300, init: one two-three.four}}"},
            "Words"));
    auto* control = static_cast<BTextControl*>(View(0));
    // Inside "three": the text starts just inside the frame.
    float x = control->Divider() + 3 + control->StringWidth("one two-thr");
    ScreenPoint at = fScreen->At(control, x, control->Bounds().Height() / 2);
    fX.MoveTo(at.x, at.y);
    fX.Press();
    fX.Release();
    fX.Press();
    fX.Release();
    fX.TypeText("X");
    fX.Sync();
    fScreen->ClickButton("OK button");
    ExpectEnd("one two-X.four\n");
}

// A field without the focus shows the start of a text too long for it:
// two fields whose texts differ only at their ends look the same, before
// and after each has had the focus with its caret at the end.
TEST_F(PanelRunTest, AFieldWithoutTheFocusShowsTheStartOfItsText)
{
    const std::string start = "the start of a text far too long for its field";
    ASSERT_NO_FATAL_FAILURE(
        Start({"{title: Long, checkbox: First, textcontrol: {label: A, init: '" + start
                  + " one end'}, textcontrol: {label: B, init: '" + start + " the other end'}}"},
            "Long"));
    auto pictureOf = [&](int i) {
        auto* control = static_cast<BTextControl*>(View(i));
        ScreenPoint corner = fScreen->At(control, control->Divider() + 2, 2);
        int width = int(control->Bounds().Width() - control->Divider()) - 4;
        int height = int(control->Bounds().Height()) - 4;
        return testsupport::pixelsIn(fX, corner.x, corner.y, width, height);
    };
    // Settled: the same in two looks in a row.
    auto settled = [&](int i) {
        std::vector<unsigned long> last;
        std::vector<unsigned long> now;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            now = pictureOf(i);
            bool same = now == last;
            last = now;
            return same;
        }));
        return now;
    };
    EXPECT_TRUE(settled(1) == settled(2)) << "the fields show their ends";
    // Into each field, to its end, and on to the buttons.
    for (const char* key : {"Tab", "End", "Tab", "End", "Tab"})
        fX.PressKey(key);
    fX.Sync();
    EXPECT_TRUE(testsupport::waitUntil([&] { return settled(1) == settled(2); }))
        << "a field that had the focus still shows its end";
    fScreen->ClickButton("OK button");
    ExpectEnd("\n" + start + " one end\n" + start + " the other end\n");
}

// An environment variable set for the programs a test starts, and put
// back as it was when the scope ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : fName(name)
    {
        const char* was = getenv(name);
        fHad = was != nullptr;
        fWas = fHad ? was : "";
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (fHad)
            setenv(fName, fWas.c_str(), 1);
        else
            unsetenv(fName);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* fName;
    bool fHad;
    std::string fWas;
};

// The browse button follows its field in the Tab order; Space or Enter on
// it opens the chooser, a window titled "Open": GTK 2's dialog where the
// machine has the library (loaded only then), else FLTK's own (also where
// GTK 3 alone is there, whose dialog FLTK 1.3 cannot show). Each opens on
// the field's folder, where typing a file's name finds it (GTK's search,
// FLTK's name line after the folder) and Enter picks it; Escape leaves. The
// machine is shown as it is, without GTK 2 and without GTK at all.
TEST_F(PanelRunTest, TheBrowseButtonOpensAChooserWhosePickFillsTheField)
{
    testsupport::ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // The desktop's chooser keeps a list of recent files under the home
    // folder: a home of the test's own, with the folder for it.
    const std::string home = folder.Folder("home");
    folder.Folder("home/.local");
    folder.Folder("home/.local/share");
    ScopedVariable homeForTest("HOME", home);
    const std::string picked = folder.File("pick me.txt");
    folder.File("other.txt");
    const std::string start = folder.Path() + "/";
    const std::string directive
        = "{title: Files, width: 400, file: {label: Path, init: '" + start + "'}}";

    auto openChooser = [&](const char* key) {
        fX.PressKey(key);
        unsigned long chooser = fX.WaitForWindow("Open", 30);
        EXPECT_NE(chooser, 0u) << "no chooser; stderr: " << fRun->ErrSoFar();
        // The keys go where a user's would: into the chooser under the
        // pointer, with the keyboard's focus on it.
        testsupport::WindowGeometry at;
        if (chooser != 0 && fX.Geometry(chooser, &at)) {
            fX.MoveTo(at.x + at.width / 2, at.y + at.height / 2);
            fX.Focus(chooser);
        }
        return chooser;
    };
    // A chooser may make more than one window of that title as it opens:
    // it has gone when none shows.
    auto closed = [&] {
        return testsupport::waitUntil([&] { return fX.WaitForWindow("Open", 0) == 0; }, 30);
    };

    const char* const machines[][2] = {
        {"as it is", ""},
        {"without GTK 2", "libgtk-x11-2.0"},
        {"without GTK", "libgtk"},
    };
    const char* asan = getenv("ASAN_OPTIONS");
    for (const auto& machine : machines) {
        SCOPED_TRACE(machine[0]);
        ScopedVariable refused("KNOBWORK_TEST_REFUSE", machine[1]);
        ScopedVariable preload("LD_PRELOAD", KNOBWORK_REFUSE_LIBRARIES);
        // The sanitizers' runtime wants to come first; here it comes second.
        ScopedVariable asanOrder("ASAN_OPTIONS",
            std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0");

        ASSERT_NO_FATAL_FAILURE(Start({directive}, "Files", picked));
        fScreen->TypeInto(0, "");
        fX.PressKey("Tab");
        ASSERT_NE(openChooser("space"), 0u);
        fX.PressKey("Escape");
        ASSERT_TRUE(closed()) << "Escape did not close the chooser";
        fScreen->ClickButton("OK button");
        ExpectEnd(start + "\n");

        ASSERT_NO_FATAL_FAILURE(Start({directive}, "Files", picked));
        fScreen->TypeInto(0, "");
        fX.PressKey("Tab");
        ASSERT_NE(openChooser("Return"), 0u);
        fX.TypeText("pick me.txt");
        fX.PressKey("Return");
        ASSERT_TRUE(closed()) << "the chooser did not take the path";
        fScreen->ClickButton("OK button");
        ExpectEnd(picked + "\n");
    }
}

// The calendar pops up from its button over the panel and holds the
// keyboard until a pick or Escape.
TEST_F(PanelRunTest, TheCalendarPicksADayByKeysAndDoneWaitsForARealDate)
{
    ASSERT_NO_FATAL_FAILURE(Start(
        {"{title: When, width: 300, date: {label: Due, init: 2027-01-31}}"}, "When", "2027-0"));
    auto calendar = [&](const std::vector<const char*>& keys) {
        size_t before = testsupport::popUps(fX).size();
        fScreen->TypeInto(0, "");
        fX.PressKey("Tab");
        fX.PressKey("space");
        testsupport::WindowGeometry popUp;
        ASSERT_TRUE(testsupport::waitForSettledPopUp(fX, before, &popUp)) << "no calendar";
        for (const char* key : keys)
            fX.PressKey(key);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return testsupport::popUps(fX).size() <= before && fX.KeyboardIsFree(); }, 20))
            << "the calendar did not close";
    };
    // Escape leaves the date as it was. A day on, a week on, a month back:
    // 1 and 8 February, 8 January; then a day back from there.
    ASSERT_NO_FATAL_FAILURE(calendar({"Left", "Escape"}));
    ASSERT_NO_FATAL_FAILURE(calendar({"Right", "Down", "Prior", "Return"}));
    ASSERT_NO_FATAL_FAILURE(calendar({"Left", "space"}));
    fScreen->ClickButton("OK button");
    {
        SCOPED_TRACE("picked");
        ExpectEnd("2027-01-07\n");
    }

    // A date that is none: Done waits until it is mended.
    ASSERT_NO_FATAL_FAILURE(Start(
        {"{title: When, width: 300, date: {label: Due, init: 2027-01-31}}"}, "When", "2027-0"));
    auto retype = [&](const char* date) {
        fX.PressKey("End");
        for (int i = 0; i < 10; i++)
            fX.PressKey("BackSpace");
        fX.TypeText(date);
    };
    fScreen->TypeInto(0, "");
    retype("2027-02-30");
    fScreen->ClickButton("OK button");
    fScreen->TypeInto(0, "");
    retype("2027-02-28");
    fScreen->ClickButton("OK button");
    SCOPED_TRACE("mended");
    ExpectEnd("2027-02-28\n");
}

// The real knobwork executable in a real terminal: a tmux pane of a fixed
// size runs it as a shell would, keys are typed into the pane, and each run
// compares standard output byte for byte, the exit status, and the
// terminal's modes (stty -g) before and after. Standard input is /dev/null
// unless a case feeds it: the keys come from the terminal itself.
#include "tests/support/TmuxPane.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using testsupport::PaneRun;
using testsupport::TmuxPane;

namespace {
// One thing the user does: keys by tmux's names, text typed as it is, bytes
// as the terminal sends them (a paste), a click on a text on the screen (on
// its first cell, or so many cells into it), or a wait until a text shows.
struct Step {
    // The kind decides how `words` is read: Keys takes the whole list, Type, Bytes and WaitFor
    // take only words[0], and ClickOn takes the text in words[0] and a cell offset, in decimal, in
    // words[1].
    enum Kind { Keys, Type, Bytes, ClickOn, WaitFor } kind;
    std::vector<std::string> words;
};

Step keys(std::vector<std::string> names)
{
    return Step{Step::Keys, std::move(names)};
}
Step type(std::string text)
{
    return Step{Step::Type, {std::move(text)}};
}
Step bytes(std::string raw)
{
    return Step{Step::Bytes, {std::move(raw)}};
}
Step clickOn(std::string text, int into = 0)
{
    return Step{Step::ClickOn, {std::move(text), std::to_string(into)}};
}
Step waitFor(std::string text)
{
    return Step{Step::WaitFor, {std::move(text)}};
}

// Where a text first shows on a screen: its row and column, or -1, -1.
std::pair<int, int> find(const std::string& screen, const std::string& text)
{
    // The row advances once for each line, empty ones too, so it matches the row on the screen. In
    // "ab\ncd" a search for "d" cuts out the line from 3 to 5 and gives row 1, column 1.
    int row = 0;
    for (size_t start = 0; start < screen.size(); row++) {
        size_t end = screen.find('\n', start);
        if (end == std::string::npos)
            end = screen.size();
        // Searching line by line keeps a match from spanning two rows. The column is counted in
        // bytes from the start of the line, so it is the cell's column when the text before it
        // takes one byte per cell.
        size_t at = screen.substr(start, end - start).find(text);
        if (at != std::string::npos)
            return {row, int(at)};
        start = end + 1;
    }
    return {-1, -1};
}

// A press and release of the first button on a cell, as a terminal reports
// them to a program that asked for the mouse (the normal form: the button,
// then the column and the row, each one byte counted from 33).
std::string clickAt(std::pair<int, int> cell)
{
    // Column before row, although the pair holds the row first. find counts from 0, so its first
    // cell becomes the byte 33: row 2, column 5 gives 35 and 38, the characters "#" and "&", sent
    // as "&#".
    std::string at = std::string(1, char(33 + cell.second)) + char(33 + cell.first);
    // The blank (32) after the M is the first button going down, the "#" (35) a release. Both
    // reports name the same cell, so the pair is a click and not a drag.
    return "\033[M " + at + "\033[M#" + at;
}

// Answered with Done alone this writes "\nVerbose\n": an empty name, then the ticked box. With the
// box unticked its line stays but is empty.
const char* const kAsk = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";

class TerminalRunTest : public testing::Test {
protected:
    // Starts knobwork in a new pane and waits until the panel is drawn: the
    // screen shows `ready`.
    void Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
        const std::string& ready = "DONE", const std::string* input = nullptr, int columns = 80,
        int rows = 24)
    {
        fPane = std::make_unique<TmuxPane>(columns, rows);
        TmuxPane::Command command;
        command.program = KNOBWORK_EXE;
        command.args = args;
        command.env = env;
        command.input = input;
        ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
        ASSERT_TRUE(fPane->WaitForText(ready))
            << "no panel; the screen:\n"
            << fPane->LastScreen() << "stderr: " << fPane->Result().err;
    }

    void Play(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Keys:
                    fPane->Keys(step.words);
                    break;
                case Step::Type:
                    fPane->Type(step.words[0]);
                    break;
                case Step::Bytes:
                    fPane->Bytes(step.words[0]);
                    break;
                case Step::ClickOn: {
                    ASSERT_TRUE(fPane->WaitForText(step.words[0])) << fPane->LastScreen();
                    std::pair<int, int> cell = find(fPane->LastScreen(), step.words[0]);
                    cell.second += std::stoi(step.words[1]);
                    fPane->Bytes(clickAt(cell));
                    break;
                }
                case Step::WaitFor:
                    ASSERT_TRUE(fPane->WaitForText(step.words[0]))
                        << "no \"" << step.words[0] << "\" on the screen:\n"
                        << fPane->LastScreen();
                    break;
            }
        }
    }

    // The run ends with exactly this on standard output, nothing on
    // standard error, the status, and the terminal's modes as they were.
    PaneRun ExpectEnd(const std::string& out, int status = 0)
    {
        EXPECT_TRUE(fPane->WaitForEnd()) << "knobwork did not end; the screen:\n"
                                         << fPane->Screen();
        PaneRun run = fPane->Result();
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, status);
        EXPECT_NE(run.modesBefore, "");
        EXPECT_EQ(run.modesAfter, run.modesBefore);
        return run;
    }

    std::unique_ptr<TmuxPane> fPane;
};

// `env` comes last and has a default, so rows that need no change of the environment leave it off.
// An entry is NAME=value, or a name after a minus sign to unset it.
struct KeyCase {
    const char* what;
    std::vector<std::string> args;
    std::vector<Step> steps;
    std::string out;
    std::vector<std::string> env = {};
};

TEST_F(TerminalRunTest, EachControlIsAnsweredFromTheKeyboard)
{
    const KeyCase cases[] = {
        {"text with UTF-8 and Backspace, Done by Enter", {"--terminal", kAsk},
            {type("Bob"), keys({"BSpace"}), type("b 日本é"), keys({"Enter"})},
            "Bob 日本é\nVerbose\n"},
        {"the editing keys of a text field",
            {"--terminal", "{title: Edit, textcontrol: {label: T, init: ace}}"},
            {keys({"Left", "Left"}), type("b"), keys({"End"}), type("f"), keys({"Home", "DC"}),
                type("A"), keys({"Right", "Right", "Right", "BSpace", "Enter"})},
            "Abcf\n"},
        {"Ctrl-A and Ctrl-E go to the start and the end",
            {"--terminal", "{title: Edit, textcontrol: {label: T, init: one two-three.four}}"},
            {keys({"C-a"}), type("A"), keys({"C-e"}), type("Z"), keys({"Enter"})},
            "Aone two-three.fourZ\n"},
        {"Ctrl-W deletes the word before the caret, not past a '.' or '-'",
            {"--terminal", "{title: Edit, textcontrol: {label: T, init: one two-three.four}}"},
            {keys({"C-w", "BSpace", "C-w", "Enter"})}, "one two-\n"},
        {"Alt-B and Alt-F move by words of letters and digits",
            {"--terminal", "{title: Edit, textcontrol: {label: T, init: one two-three.four}}"},
            {keys({"M-b", "M-b"}), type("X"), keys({"C-a", "M-f", "M-f"}), type("Y"),
                keys({"Enter"})},
            "one twoY-Xthree.four\n"},
        {"Ctrl-U deletes to the start, Ctrl-K to the end",
            {"--terminal", "{title: Edit, textcontrol: {label: T, init: one two-three.four}}"},
            {keys({"M-b", "C-u", "Right", "C-k", "Enter"})}, "f\n"},
        {"a bracketed paste arrives as typed text, its line breaks made blanks",
            {"--terminal", kAsk},
            {bytes("\033[200~pasted\r\ntext\tand\rmore\033[201~"), keys({"Enter"})},
            "pasted textand more\nVerbose\n"},
        {"a menu item chosen", {"--terminal", "{title: Pick, menu: {items: [JPEG, PNG, WebP]}}"},
            {keys({"Enter", "Down", "Down", "Enter"}), waitFor("[WebP v]"),
                keys({"BTab", "Enter"})},
            "WebP\n"},
        {"Escape closes a menu's list and nothing else",
            {"--terminal", "{title: Pick, menu: {items: [a, b], init: 2}}"},
            {keys({"Space"}), waitFor("* b"), keys({"Up", "Escape", "BTab", "Enter"})}, "b\n"},
        {"check boxes toggled",
            {"--terminal", "{title: Tick, checkbox: Verbose, checkbox: {label: Quiet, init: on}}"},
            {keys({"Space", "Tab", "Space", "Enter"})}, "Verbose\n\n"},
        {"a slider moved", {"--terminal", "{title: Slide, slider: {label: Level, init: 42}}"},
            {keys({"Right", "Right", "Left", "PPage", "Enter"})}, "53\n"},
        {"sliders moved to their ends",
            {"--terminal",
                "{title: Slide, slider: {label: Up, min: -5, max: 5, init: 0},"
                " slider: {label: Down, init: 7}}"},
            {keys({"End", "Tab", "Home", "NPage", "Enter"})}, "5\n0\n"},
        {"Cancel writes nothing", {"--terminal", kAsk}, {keys({"Tab", "Tab", "Enter"})}, ""},
        {"Escape writes nothing", {"--terminal", kAsk}, {type("x"), keys({"Escape"})}, ""},
        {"a button of the description pressed twice, then Done",
            {"--terminal", "{title: Twice, textcontrol: {label: T, init: abc}, button: Apply}"},
            {keys({"Tab", "Enter", "Space", "Tab", "Tab", "Enter"})},
            "abc\nApply\nabc\nApply\nabc\n\n"},
        {"a button marked done",
            {"--terminal", "{title: Go, checkbox: V, button: {label: Go, done: yes}}"},
            {keys({"Tab", "Enter"})}, "\nGo\n"},
        {"the terminal chosen when DISPLAY is unset", {kAsk}, {type("auto"), keys({"Enter"})},
            "auto\nVerbose\n", {"-DISPLAY"}},
        {"the terminal chosen when DISPLAY is empty", {kAsk}, {keys({"Space", "Enter"})},
            " \nVerbose\n", {"DISPLAY="}},
        {"--terminal after the directive", {kAsk, "--terminal"}, {keys({"Enter"})}, "\nVerbose\n"},
        {"a vt100", {"--terminal", kAsk}, {type("vt"), keys({"Tab", "Space", "Enter"})}, "vt\n\n",
            {"TERM=vt100"}},
        {"a click on a check box toggles it", {"--terminal", kAsk},
            {clickOn("[x] Verbose"), waitFor("[ ] Verbose"), keys({"Enter"})}, "\n\n"},
        {"a click on a button presses it", {"--terminal", kAsk},
            {type("clicked"), clickOn("[ DONE ]")}, "clicked\nVerbose\n"},
        {"a click on a menu opens its list, a click on an item chooses it",
            {"--terminal", "{title: Pick, menu: [alpha, beta, gamma], checkbox: After}"},
            {clickOn("[alpha v]"), clickOn("gamma"), waitFor("[gamma v]"), keys({"BTab", "Enter"})},
            "gamma\n\n"},
        {"a click on a slider's bar moves it there",
            {"--terminal", "{title: Slide, slider: {label: Level, min: 0, max: 10, init: 3}}"},
            {clickOn("-]"), waitFor(" 10"), keys({"Enter"})}, "10\n"},
        {"a radio group without init answers its first item",
            {"--terminal", "{title: Pick, radio: {label: Size, items: [S, M, L]}}"},
            {keys({"Enter"})}, "S\n"},
        {"a radio group is one stop of Tab and the arrows choose round its ends",
            {"--terminal",
                "{title: Pick, textcontrol: T, radio: {label: Size, items: [S, M, L], init: 2},"
                " checkbox: After}"},
            {keys({"Tab", "Down", "Down", "Up", "Right", "Left", "Left"}), waitFor("(*) M"),
                keys({"Tab", "Space", "BTab", "Up"}), waitFor("(*) S"), keys({"Enter"})},
            "\nS\nAfter\n"},
        {"a click on an item of a radio group chooses it",
            {"--terminal", "{title: Pick, radio: [alpha, beta, gamma], checkbox: After}"},
            {clickOn("( ) gamma"), waitFor("(*) gamma"), keys({"Enter"})}, "gamma\n\n"},
        {"a number stepped by Up and Down stays within its limits",
            {"--terminal", "{title: N, number: {label: Count, min: 1, max: 5, init: 4}}"},
            {keys({"Up", "Up", "Up", "Down"}), waitFor("[- 4"), keys({"Enter"})}, "4\n"},
        {"a number typed, with only what makes a number taken, then stepped",
            {"--terminal",
                "{title: N, number: {label: Scale, min: -1, max: 1, step: 0.25, digits: 2,"
                " init: 0.5}}"},
            {keys({"BSpace", "BSpace", "BSpace", "BSpace"}), type("x-0.3+"), waitFor("[- -0.3 "),
                keys({"Up"}), waitFor("[- -0.05"), keys({"Enter"})},
            "-0.05\n"},
        {"a number typed outside its limits is brought in",
            {"--terminal",
                "{title: N, number: {label: Count, min: 1, max: 5}, number: {label: Other,"
                " min: -3, max: -1}}"},
            {keys({"BSpace"}), type("99"), keys({"Tab", "BSpace", "BSpace"}), type("0"),
                keys({"Enter"})},
            "5\n-1\n"},
        {"a click on the - or the + of a number steps it",
            {"--terminal", "{title: N, number: {label: Count, init: 7}, checkbox: After}"},
            {clickOn("+]"), waitFor("[- 8"), clickOn("+]"), waitFor("[- 9"), clickOn("[-"),
                clickOn("[-"), clickOn("[-"), waitFor("[- 6 "), keys({"Enter"})},
            "6\n\n"},
        {"a click in a text field puts the cursor there",
            {"--terminal",
                "{title: Put, textcontrol: {label: Name, init: abcdef}, checkbox: After}"},
            {keys({"Tab"}), clickOn("abcdef", 3), type("X"), keys({"Enter"})}, "abcXdef\n\n"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(c.args, c.env));
        ASSERT_NO_FATAL_FAILURE(Play(c.steps));
        ExpectEnd(c.out);
    }
}

// A password edits as a text field does, one star a character whatever
// its width, and the screen never holds a character of it. (A vt100 shows
// the field's empty stretch as a line, where the stars end.)
TEST_F(TerminalRunTest, APasswordShowsAStarPerCharacterAndNoneOfItsOwn)
{
    const std::vector<std::string> secret = {"q", "z", "7", "日", "é", "j"};
    ASSERT_NO_FATAL_FAILURE(Start(
        {"--terminal", "{title: Login, password: {label: Passphrase, init: Q}, checkbox: After}"},
        {"TERM=vt100"}));
    std::string typed;
    for (const std::string& character : secret)
        typed += character;
    Play({type(typed), waitFor("Passphrase *******_")});
    // Before the wide one, which goes: one star less, and the rest stays.
    Play({keys({"Left", "Left", "BSpace"}), waitFor("Passphrase ******_"), type("X"),
        waitFor("Passphrase *******_")});
    for (const std::string& screen : {fPane->LastScreen(), fPane->Screen()}) {
        for (const std::string& character : secret)
            EXPECT_EQ(screen.find(character), std::string::npos)
                << "\"" << character << "\" shows:\n"
                << screen;
        EXPECT_EQ(screen.find('Q'), std::string::npos) << screen;
    }
    Play({keys({"Enter"})});
    ExpectEnd("Qqz7Xéj\n\n");
}

// The focused control's tip is the screen's last line, and goes with the
// focus; a radio group's tip serves each of its items.
TEST_F(TerminalRunTest, TheFocusedControlsTipIsTheBottomLine)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal",
        "{title: Tips, textcontrol: {label: Name, tip: Your full name},"
        " radio: {label: Size, items: [S, M], tip: How big}, checkbox: Plain}"}));
    auto lastRowHolds = [&](const std::string& text) {
        return fPane->WaitForScreen([&](const std::string& screen) {
            return find(screen, text).first == 23
                && screen.find("Your full name") == screen.rfind("Your full name");
        });
    };
    EXPECT_TRUE(lastRowHolds("Your full name")) << fPane->LastScreen();
    Play({keys({"Tab"})});
    EXPECT_TRUE(lastRowHolds("How big")) << fPane->LastScreen();
    Play({keys({"Down", "Tab"})});
    EXPECT_TRUE(fPane->WaitForScreen([](const std::string& screen) {
        return screen.find("How big") == std::string::npos
            && screen.find("Your full name") == std::string::npos;
    })) << fPane->LastScreen();
    Play({keys({"Enter"})});
    ExpectEnd("\nM\n\n");
}

TEST_F(TerminalRunTest, AButtonOfTheDescriptionWritesItsLinesAtItsPressAndThePanelStays)
{
    ASSERT_NO_FATAL_FAILURE(
        Start({"--terminal", "{title: Apply, textcontrol: {label: T, init: abc}, button: Apply}"}));
    const std::string once = "abc\nApply\n";
    fPane->Keys({"Tab", "Enter"});
    ASSERT_TRUE(fPane->WaitForOut(once)) << fPane->Result().out;
    EXPECT_NE(fPane->Screen().find("[ Apply ]"), std::string::npos) << "the panel stays";
    fPane->Keys({"Space"});
    ASSERT_TRUE(fPane->WaitForOut(once + once)) << fPane->Result().out;
    fPane->Keys({"Escape"});
    ExpectEnd(once + once);
}

TEST_F(TerminalRunTest, FilesAndStandardInputGiveTheDirective)
{
    // Standard input may carry the directive: the keys come from the
    // terminal all the same.
    const std::string panel = "title: Files\ncancel: Back\n";
    // The box starts unticked; Tab and Space tick it, which is why the first run ends with "Sure"
    // and the second, answered by Enter alone, with an empty line.
    const std::string controls = "textcontrol: {label: Name, init: ann}\ncheckbox: Sure\n";
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", "-f", "/dev/stdin"}, {}, "DONE", &controls));
    fPane->Keys({"Tab", "Space", "Enter"});
    ExpectEnd("ann\nSure\n");

    // Two files joined, the panel's settings first.
    std::string both = panel + controls;
    // The wait is for "Back", which shows that the `cancel` setting at the head of the text was
    // read along with the controls after it. This run also leaves out --terminal: the unset
    // DISPLAY selects the terminal.
    ASSERT_NO_FATAL_FAILURE(Start({"-f", "/dev/stdin"}, {"-DISPLAY"}, "Back", &both));
    fPane->Keys({"Enter"});
    ExpectEnd("ann\n\n");
}

// The panel in the terminal brings in nothing of X: neither the X driver
// module nor the X libraries are mapped, whether the terminal is asked for
// on a desktop (DISPLAY set) or chosen for want of a display. The answers
// are the same as ever.
TEST_F(TerminalRunTest, ThePanelInTheTerminalLoadsNothingOfX)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
    };
    const std::vector<Case> cases = {
        {"asked for, with a display", {"--terminal", kAsk}, {"DISPLAY=:0"}},
        {"chosen without a display", {kAsk}, {"-DISPLAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(c.args, c.env));
        std::ifstream maps("/proc/" + std::to_string(fPane->CommandPid()) + "/maps");
        std::string line;
        int lines = 0;
        while (std::getline(maps, line)) {
            lines++;
            EXPECT_EQ(line.find("libX11"), std::string::npos) << line;
            EXPECT_EQ(line.find("knobwork-x.so"), std::string::npos) << line;
        }
        EXPECT_GT(lines, 0) << "the command's maps could not be read";
        fPane->Keys({"Enter"});
        ExpectEnd("\nVerbose\n");
    }
}

TEST_F(TerminalRunTest, ASignalEndsTheRunWithoutAnAnswerAndRestoresTheTerminal)
{
    struct Case {
        int signal;
    };
    for (Case c : {Case{SIGTERM}, Case{SIGHUP}, Case{SIGINT}}) {
        SCOPED_TRACE(strsignal(c.signal));
        ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}));
        fPane->Type("typed");
        ASSERT_TRUE(fPane->WaitForText("typed"));
        ASSERT_TRUE(fPane->Signal(c.signal));
        ExpectEnd("", 128 + c.signal);
        // The shell's screen is back, without the panel.
        ASSERT_TRUE(fPane->WaitForText("the shell before the command"));
        EXPECT_EQ(fPane->LastScreen().find("DONE"), std::string::npos) << fPane->LastScreen();
    }
}

TEST_F(TerminalRunTest, ASignalEndsTheRunWhenTheAnswersFindNoReader)
{
    // Answers of 100 KB into a pipe that nobody reads: once the panel is
    // gone they wait for a reader, and a signal still ends the run.
    fPane = std::make_unique<TmuxPane>(80, 24);
    TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    std::string directive
        = "{title: Stuck, textcontrol: {label: Much, init: " + std::string(100000, 'x') + "}}";
    command.args = {"--terminal", "-f", "/dev/stdin"};
    command.input = &directive;
    command.outNeverRead = true;
    ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
    ASSERT_TRUE(fPane->WaitForText("DONE")) << fPane->LastScreen();
    fPane->Keys({"Enter"});
    // The panel has gone: the shell's screen is back.
    ASSERT_TRUE(fPane->WaitForScreen([](const std::string& screen) {
        return screen.find("DONE") == std::string::npos
            && screen.find("the shell before the command") != std::string::npos;
    })) << fPane->LastScreen();
    ASSERT_TRUE(fPane->Signal(SIGTERM));
    ASSERT_TRUE(fPane->WaitForEnd()) << "the run did not end";
    PaneRun run = fPane->Result();
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.modesAfter, run.modesBefore);
}

TEST_F(TerminalRunTest, AReaderThatEchoesTheAnswersWritesAfterThePanelIsGone)
{
    // The reader prints each line to the terminal as soon as it has it: it
    // must get it only once the panel's screen is gone, or its words would
    // go with that screen.
    fPane = std::make_unique<TmuxPane>(80, 24);
    TmuxPane::Command command;
    command.program = "/bin/sh";
    command.args = {"-c",
        std::string("'") + KNOBWORK_EXE + "' --terminal '" + kAsk
            + "' | while IFS= read -r line; do echo \"got <$line>\"; done"};
    command.outToTerminal = true;
    ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
    ASSERT_TRUE(fPane->WaitForText("DONE")) << fPane->LastScreen();
    fPane->Type("Bob");
    fPane->Keys({"Enter"});
    ASSERT_TRUE(fPane->WaitForEnd());
    ASSERT_TRUE(fPane->WaitForText("got <Verbose>")) << fPane->LastScreen();
    int marker = find(fPane->LastScreen(), "the shell before the command").first;
    EXPECT_EQ(find(fPane->LastScreen(), "got <Bob>").first, marker + 1) << fPane->LastScreen();
    EXPECT_EQ(find(fPane->LastScreen(), "got <Verbose>").first, marker + 2) << fPane->LastScreen();
}

TEST_F(TerminalRunTest, AnswersThatCannotBeWrittenAreOneLineAndStatusOne)
{
    fPane = std::make_unique<TmuxPane>(80, 24);
    TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    command.args = {"--terminal", kAsk};
    // Writes to /dev/full fail with ENOSPC, which is where the "No space left on device" in the
    // expected message comes from.
    command.outPath = "/dev/full";
    ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
    ASSERT_TRUE(fPane->WaitForText("DONE")) << fPane->LastScreen();
    fPane->Keys({"Enter"});
    ASSERT_TRUE(fPane->WaitForEnd()) << fPane->Screen();
    PaneRun run = fPane->Result();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "knobwork: cannot write the answers: No space left on device\n");
    // The failed write comes after the panel was used, so the terminal has to be restored on this
    // way out too.
    EXPECT_EQ(run.modesAfter, run.modesBefore);
}

TEST_F(TerminalRunTest, APanelTallerThanThePaneScrollsToTheFocus)
{
    std::string directive = "{title: Tall";
    for (int i = 1; i <= 30; i++)
        directive += ", checkbox: Option " + std::to_string(i);
    directive += "}";
    // Thirty boxes cannot fit into 12 rows, so the wait is for the first box: DONE, at the panel's
    // end, need not be in view yet.
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", directive}, {}, "Option 1", nullptr, 60, 12));
    // This makes the later wait mean something: "Option 30" can only appear there because the
    // panel scrolled.
    EXPECT_EQ(fPane->LastScreen().find("Option 30"), std::string::npos);
    // Back from the first control to DONE, then to CANCEL and the last box.
    fPane->Keys({"BTab", "BTab", "BTab"});
    ASSERT_TRUE(fPane->WaitForText("Option 30")) << fPane->LastScreen();
    // Space ticks the last box, and Enter in a check box answers with Done, so the focus need not
    // move back.
    fPane->Keys({"Space", "Enter"});
    // The 29 unticked boxes give an empty line each, and the thirtieth its label: 30 lines in all.
    std::string out(29, '\n');
    ExpectEnd(out + "Option 30\n");
}

TEST_F(TerminalRunTest, AResizedTerminalShowsThePanelAtItsNewSize)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}, {}, "DONE", nullptr, 80, 24));
    // The title's column in the wide pane, kept to show that the panel was laid out anew and not
    // merely cut off at the right.
    int wide = find(fPane->LastScreen(), "Ask").second;
    fPane->Resize(40, 10);
    ASSERT_TRUE(fPane->WaitForScreen([](const std::string& screen) {
        int at = find(screen, "Ask").second;
        // The lower bound rejects the -1 that find gives while the title is missing, as it may be
        // in the middle of a redraw; without it such a screen would pass as narrow.
        return at >= 0 && at < 30;
    })) << fPane->LastScreen();
    EXPECT_LT(find(fPane->LastScreen(), "Ask").second, wide);
    // The panel must still take keys after the resize, not only draw itself.
    fPane->Keys({"Enter"});
    ExpectEnd("\nVerbose\n");
}

TEST_F(TerminalRunTest, AnUnknownOrDumbTerminalIsOneLineAndStatusOne)
{
    struct Case {
        const char* term;
        const char* line;
    };
    const Case cases[] = {
        {"dumb", "knobwork: cannot draw in the terminal \"dumb\": it cannot move its cursor\n"},
        {"no-such-terminal",
            "knobwork: cannot draw in the terminal \"no-such-terminal\": no terminfo entry "
            "describes it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        ASSERT_NO_FATAL_FAILURE(Start(
            {"--terminal", kAsk}, {std::string("TERM=") + c.term}, "the shell before the command"));
        ASSERT_TRUE(fPane->WaitForEnd());
        PaneRun run = fPane->Result();
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.modesAfter, run.modesBefore);
        // Nothing was drawn: the shell's line is where it was.
        EXPECT_EQ(find(fPane->Screen(), "the shell before the command").first, 0);
    }
}

TEST_F(TerminalRunTest, EveryTextOfTheExamplesShowsWhole)
{
    struct Case {
        const char* file;
        std::vector<std::string> texts; // each on the screen, uncut
    };
    const Case cases[] = {
        {"name-and-options.yml",
            {"New project", "Project name", "[x] Initialise a git repository", "[ ] Add a README",
                "[ ] Open in the editor afterwards", "[ CANCEL ]", "[ DONE ]"}},
        {"settings.yml",
            {"Convert photos", "JPEG quality", " 85", "Longest side (px)", " 1600", "Format",
                "[JPEG v]", "Colour", "[Keep v]", "[x] Strip metadata"}},
        {"two-columns.yml",
            {"New account", "Login", "Full name", "[ ] Administrator",
                "[ ] Locked until first login", "[x] Create home folder", "Comment"}},
        {"every-kind.yml",
            {"Wi-Fi connection", "Network", "home", "Passphrase", "Band", "( ) 2.4 GHz",
                "(*) 5 GHz", "( ) 6 GHz", "Channel width", "[80 MHz v]", "Retries", "[- 3",
                "Timeout (s)", "[- 2.5", "Signal threshold (dBm)", "-70", "[x] Connect now",
                "[ Test ]", "The network's name as the router shows it"}},
        {"drop-file.yml",
            {"Unpack archive", "Drop the archive onto the field below, or type its path.",
                "Archive", "Unpack into", "[ ] Overwrite existing files"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(
            Start({"--terminal", "-f", std::string(KNOBWORK_EXAMPLES_DIR) + "/" + c.file}));
        for (const std::string& text : c.texts)
            EXPECT_NE(fPane->LastScreen().find(text), std::string::npos)
                << "\"" << text << "\" is not on the screen:\n"
                << fPane->LastScreen();
        fPane->Keys({"Escape"});
        ExpectEnd("");
    }
}

TEST_F(TerminalRunTest, ColoursWhereTheTerminalHasThemAttributesWhereItHasNot)
{
    // A foreground or background colour of the eight, as tmux writes them.
    const std::regex colour("\x1b\\[(3[0-7]|4[0-7])m");
    const std::regex reverseOrUnderline("\x1b\\[[0-9;]*(7|4)m");
    struct Case {
        const char* term;
        bool colours;
    };
    for (Case c : {Case{"tmux-256color", true}, Case{"vt100", false}}) {
        SCOPED_TRACE(c.term);
        ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}, {std::string("TERM=") + c.term}));
        std::string screen = fPane->ScreenWithAttributes();
        EXPECT_EQ(std::regex_search(screen, colour), c.colours) << screen;
        EXPECT_TRUE(c.colours || std::regex_search(screen, reverseOrUnderline)) << screen;
        fPane->Keys({"Escape"});
        ExpectEnd("");
    }
}

TEST_F(TerminalRunTest, ADisplayThatDoesNotOpenIsReportedEvenWithATerminal)
{
    // No server listens on this number; no network is tried for it.
    ASSERT_NO_FATAL_FAILURE(Start({kAsk}, {"DISPLAY=:65000"}, "the shell before the command"));
    ASSERT_TRUE(fPane->WaitForEnd());
    PaneRun run = fPane->Result();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "knobwork: cannot open the X display \":65000\"\n");
    EXPECT_EQ(run.modesAfter, run.modesBefore);
}

TEST_F(TerminalRunTest, AnswersForTheTerminalItselfAreWrittenOnceThePanelIsGone)
{
    fPane = std::make_unique<TmuxPane>(80, 24);
    TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    command.args = {"--terminal", "{title: Here, textcontrol: {label: Name, init: shown-after}}"};
    // Standard output is the pane itself here, so the answer is looked for on the screen and not
    // in the result's `out`.
    command.outToTerminal = true;
    ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
    ASSERT_TRUE(fPane->WaitForText("DONE")) << fPane->LastScreen();
    fPane->Keys({"Enter"});
    ASSERT_TRUE(fPane->WaitForEnd());
    ASSERT_TRUE(fPane->WaitForText("shown-after")) << fPane->LastScreen();
    // The answer has to stand directly below the shell's line. Written while the panel was up, it
    // would have vanished with the panel's screen.
    EXPECT_EQ(find(fPane->LastScreen(), "shown-after").first,
        find(fPane->LastScreen(), "the shell before the command").first + 1);
    PaneRun run = fPane->Result();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.modesAfter, run.modesBefore);
}

// The lines of a screen, as capture-pane gives them.
std::vector<std::string> linesOf(const std::string& screen)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < screen.size()) {
        size_t end = screen.find('\n', start);
        if (end == std::string::npos)
            end = screen.size();
        lines.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The colour and attribute numbers of every SGR sequence on the screen.
std::vector<int> sgrNumbers(const std::string& screen)
{
    std::vector<int> numbers;
    const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(screen.begin(), screen.end(), sgr);
         it != std::sregex_iterator(); ++it) {
        std::string params = (*it)[1];
        size_t start = 0;
        while (start <= params.size()) {
            size_t end = params.find(';', start);
            if (end == std::string::npos)
                end = params.size();
            if (end > start)
                numbers.push_back(std::stoi(params.substr(start, end - start)));
            start = end + 1;
        }
    }
    return numbers;
}

// Going round every kind of control: the focus is bold yellow on blue (no
// black text anywhere, which terminals draw as grey when bold), the
// terminal's cursor stands on the focused control, and the last line says
// what the keys do there.
TEST_F(TerminalRunTest, TheFocusIsReadableTheCursorOnItAndTheLastLineHintsTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal",
        "{title: Look, textcontrol: {label: Name, init: ab}, menu: {items: [one, two]},"
        " checkbox: Tick, slider: {label: Level, init: 50}, radio: {label: Size, items: [S]},"
        " password: {label: Key, init: pq}, number: {label: Count, init: 7}, button: Go}"}));
    struct Stop {
        const char* what;
        const char* shown; // the control's text on the screen
        int into;          // the cursor's column in it
        const char* hint;
    };
    const Stop stops[] = {
        {"field", "ab", 2, "Tab move · Enter Done · Esc Cancel"},
        {"menu", "[one v]", 1, "Tab move · Enter open · Esc Cancel"},
        {"check box", "[ ] Tick", 1, "Tab move · Space toggle · Enter Done · Esc Cancel"},
        {"slider", "=O", 1, "Tab move · Left/Right change · Enter Done · Esc Cancel"},
        {"radio group", "(*) S", 1, "Tab move · Up/Down choose · Enter Done · Esc Cancel"},
        {"password", "**", 2, "Tab move · Enter Done · Esc Cancel"},
        {"number", "[- 7", 4, "Tab move · Enter Done · Esc Cancel"},
        {"button", "[ Go ]", 2, "Tab move · Enter press · Esc Cancel"},
        {"CANCEL", "[ CANCEL ]", 2, "Tab move · Enter press · Esc Cancel"},
        {"DONE", "[ DONE ]", 2, "Tab move · Enter press · Esc Cancel"},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        if (&stop != stops)
            fPane->Keys({"Tab"});
        ASSERT_TRUE(fPane->WaitForScreen([&](const std::string& screen) {
            std::vector<std::string> lines = linesOf(screen);
            return !lines.empty() && lines.back().find(stop.hint) != std::string::npos;
        })) << fPane->LastScreen();
        std::pair<int, int> at = find(fPane->LastScreen(), stop.shown);
        ASSERT_GE(at.first, 0) << fPane->LastScreen();
        int column = -1, row = -1;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return fPane->Cursor(&column, &row) && row == at.first
                && column == at.second + stop.into;
        })) << "the cursor is at "
            << column << "," << row << "\n"
            << fPane->LastScreen();
        std::vector<int> numbers = sgrNumbers(fPane->ScreenWithAttributes());
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 30), 0) << "black text";
        EXPECT_GT(std::count(numbers.begin(), numbers.end(), 33), 0) << "no yellow focus";
    }
    fPane->Keys({"Enter"});
    ExpectEnd("ab\none\n\n50\nS\npq\n7\n\n");
}

// Markers in the margin where the panel goes on past the screen (v below,
// ^ above), and beside a field's text where it goes on past the field.
TEST_F(TerminalRunTest, MarkersShowWhereTextIsCutAndWhereThePanelGoesOn)
{
    std::string directive = "{title: Tall, textcontrol: {label: Path, width: 120,"
                            " init: /usr/share/doc/knobwork/examples/settings.yml}";
    for (int i = 1; i <= 30; i++)
        directive += ", checkbox: Option " + std::to_string(i);
    directive += "}";
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", directive}, {}, "Option 1", nullptr, 60, 12));
    std::vector<std::string> lines = linesOf(fPane->LastScreen());
    ASSERT_EQ(lines.size(), 12u);
    // The caret is at the text's end: its start is cut.
    std::pair<int, int> field = find(fPane->LastScreen(), "Path");
    ASSERT_GE(field.first, 0) << fPane->LastScreen();
    const std::string& cut = lines[size_t(field.first)];
    EXPECT_NE(cut.find(" <settings.yml"), std::string::npos) << cut;
    EXPECT_EQ(cut.find(">"), std::string::npos) << cut;
    fPane->Keys({"Home"});
    ASSERT_TRUE(fPane->WaitForText("/usr/")) << fPane->LastScreen();
    const std::string start = linesOf(fPane->LastScreen())[size_t(field.first)];
    EXPECT_EQ(start.find("<"), std::string::npos) << start;
    EXPECT_NE(start.find(">"), std::string::npos) << start;
    // The last line is the hint's; the panel's last line shows more below.
    EXPECT_EQ(lines[10].size(), 60u);
    EXPECT_EQ(lines[10].back(), 'v') << fPane->LastScreen();
    EXPECT_EQ(lines[1].find('^'), std::string::npos);
    // With the buttons in view, the panel goes on above instead.
    fPane->Keys({"BTab", "BTab"});
    ASSERT_TRUE(fPane->WaitForText("Option 30")) << fPane->LastScreen();
    lines = linesOf(fPane->LastScreen());
    EXPECT_EQ(lines[1].size(), 60u);
    EXPECT_EQ(lines[1].back(), '^') << fPane->LastScreen();
    EXPECT_NE(lines[10].back(), 'v') << fPane->LastScreen();
    fPane->Keys({"Escape"});
    ExpectEnd("");
}

// A folder of the sorts of entry a file browser meets: folders, files the
// filter takes and others, a name with blanks and letters beyond ASCII, a
// hidden file, and a folder inside with a file of its own.
class TerminalChooserTest : public TerminalRunTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(fFolder.Path().empty());
        for (const char* file :
            {"notes.txt", "a b \xc3\xbc.txt", "pack.tgz", "old.tar.gz", ".secret"})
            fFolder.File(file);
        fFolder.Folder("sub dir");
        fFolder.Folder("zeta");
        fFolder.File("sub dir/inner.txt");
    }

    // A panel of one path field, opening on the folder, with the keys
    // into its chooser's button.
    std::vector<std::string> Panel(const std::string& more, const std::string& start = "") const
    {
        return {"--terminal",
            "{title: Files, width: 400, file: {label: Path, init: '"
                + (start.empty() ? fFolder.Path() + "/" : start) + "'" + more + "}}"};
    }

    testsupport::ScratchFolder fFolder;
};

TEST_F(TerminalChooserTest, TheBrowserPicksByKeys)
{
    const std::string root = fFolder.Path();
    const Step open = keys({"Tab", "Enter"});
    const KeyCase cases[] = {
        // Folders first: the letters find the first file that begins so.
        {"type-ahead, a name with blanks and beyond ASCII", Panel(""),
            {open, waitFor("zeta/"), type("a b"), keys({"Enter"}), waitFor("DONE"),
                keys({"Enter"})},
            root + "/a b \xc3\xbc.txt\n"},
        // Backspace leaves the folder with it highlighted; Right enters it.
        {"into a folder and back", Panel(""),
            {open, waitFor("zeta/"), type("s"), keys({"Enter"}), waitFor("inner.txt"),
                keys({"BSpace"}), waitFor("zeta/"), keys({"Right"}), waitFor("inner.txt"),
                keys({"Enter"}), waitFor("DONE"), keys({"Enter"})},
            root + "/sub dir/inner.txt\n"},
        // The second entry after the folders is a file only with the filter.
        {"the filter", Panel(", filter: '*.tgz *.tar.gz'"),
            {open, waitFor("*.tgz *.tar.gz"), keys({"Down", "Down", "Enter"}), waitFor("DONE"),
                keys({"Enter"})},
            root + "/old.tar.gz\n"},
        {"Escape changes nothing and leaves the panel open", Panel(""),
            {open, waitFor("zeta/"), keys({"Down", "Escape"}), waitFor("DONE"),
                keys({"BTab", "Enter"})},
            root + "/\n"},
        {"folder mode picks the folder shown", Panel(", mode: folder"),
            {open, waitFor("(choose this folder)"), type("s"), keys({"Enter"}),
                waitFor("/sub dir "), keys({"Home", "Enter"}), waitFor("DONE"), keys({"Enter"})},
            root + "/sub dir\n"},
        {"hidden files when the text starts with a dot", Panel("", root + "/.s"),
            {open, waitFor(".secret"), type(".s"), keys({"Enter"}), waitFor("DONE"),
                keys({"Enter"})},
            root + "/.secret\n"},
        // The name the field had is kept, for the user to finish.
        {"save mode puts the folder and the name into the field",
            Panel(", mode: save", root + "/new.txt"),
            {open, waitFor("(save here)"), keys({"Home", "Enter"}), waitFor("DONE"), type("2"),
                keys({"Enter"})},
            root + "/new.txt2\n"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(c.args, c.env));
        ASSERT_NO_FATAL_FAILURE(Play(c.steps));
        ExpectEnd(c.out);
    }
}

TEST_F(TerminalChooserTest, TheBrowserListsFoldersFirstAndOnlyWhatIsAsked)
{
    ASSERT_NO_FATAL_FAILURE(Start(Panel(", mode: folder")));
    ASSERT_NO_FATAL_FAILURE(Play({keys({"Tab", "Enter"}), waitFor("zeta/")}));
    std::string screen = fPane->LastScreen();
    EXPECT_LT(find(screen, "(choose this folder)").first, find(screen, "../").first) << screen;
    EXPECT_LT(find(screen, "../").first, find(screen, "sub dir/").first) << screen;
    EXPECT_LT(find(screen, "sub dir/").first, find(screen, "zeta/").first) << screen;
    EXPECT_EQ(find(screen, "notes.txt").first, -1) << "a file in folder mode:\n" << screen;
    EXPECT_EQ(find(screen, ".secret").first, -1) << "a hidden file:\n" << screen;
    fPane->Keys({"Escape", "Escape"});
    ExpectEnd("");
}

TEST_F(TerminalRunTest, DatesAreAnsweredAsIsoDates)
{
    time_t now = time(nullptr);
    char today[16], yesterday[16];
    struct tm local;
    strftime(today, sizeof today, "%Y-%m-%d", localtime_r(&now, &local));
    time_t before = now - 24 * 3600;
    strftime(yesterday, sizeof yesterday, "%Y-%m-%d", localtime_r(&before, &local));
    auto panel = [](const std::string& date) {
        return std::vector<std::string>{
            "--terminal", "{title: When, width: 300, date: {label: Due" + date + "}}"};
    };
    const Step open = keys({"Tab", "Enter"});
    const Step clear = keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace",
        "BSpace", "BSpace", "BSpace"});
    const KeyCase cases[] = {
        {"untouched", panel(", init: 2027-01-05"), {keys({"Enter"})}, "2027-01-05\n"},
        {"today by name", panel(", init: today"), {keys({"Enter"})}, std::string(today) + "\n"},
        {"typed", panel(", init: 2027-01-05"), {clear, type("2028-02-29"), keys({"Enter"})},
            "2028-02-29\n"},
        // A day, a week, back a month: 31 January, 1 and 8 February, 8 January.
        {"picked from the calendar by keys", panel(", init: 2027-01-31"),
            {open, waitFor("January 2027"), keys({"Right", "Down"}), waitFor("February 2027"),
                keys({"PPage", "Enter"}), waitFor("2027-01-08"), keys({"BTab", "Enter"})},
            "2027-01-08\n"},
        {"a month on from the 31st is the month's last day", panel(", init: 2027-01-31"),
            {open, waitFor("January 2027"), keys({"NPage", "Space"}), waitFor("2027-02-28"),
                keys({"BTab", "Enter"})},
            "2027-02-28\n"},
        {"Escape in the calendar changes nothing", panel(", init: 2027-01-31"),
            {open, waitFor("January 2027"), keys({"Left", "Escape"}), waitFor("DONE"),
                keys({"BTab", "Enter"})},
            "2027-01-31\n"},
        // Done refuses a day that is none and puts the focus on it.
        {"an invalid typed date is mended before Done", panel(", init: 2027-01-05"),
            {clear, type("2027-02-30"), keys({"Enter"}), keys({"BSpace", "BSpace"}), type("28"),
                keys({"Enter"})},
            "2027-02-28\n"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(c.args, c.env));
        ASSERT_NO_FATAL_FAILURE(Play(c.steps));
        ExpectEnd(c.out);
    }
    // Without init: today, or yesterday when midnight passed meanwhile.
    ASSERT_NO_FATAL_FAILURE(Start(panel("")));
    fPane->Keys({"Enter"});
    ASSERT_TRUE(fPane->WaitForEnd());
    PaneRun run = fPane->Result();
    EXPECT_TRUE(run.out == std::string(today) + "\n" || run.out == std::string(yesterday) + "\n")
        << run.out;
}

} // namespace

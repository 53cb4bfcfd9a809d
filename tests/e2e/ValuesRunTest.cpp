// Values a script passes with --arg, through the real knobwork executable
// under X (played with XTest) and in a real terminal (a tmux pane): texts
// that YAML would take apart were they written into the directive come
// back exactly, line breaks in a start text, a label or an item become
// blanks in the answers, and the check box's words for true check it. A
// button's status and the panel's timeout end the run with their status;
// answers by name are read back by a JSON parser and by sh and bash.
#include "tests/support/Program.h"
#include "tests/support/TmuxPane.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::Program;
using testsupport::TmuxPane;

namespace {

// Texts that a script builds from its variables, each a way that a value
// written into YAML goes wrong: a comment, a flow indicator, a tag, an
// anchor, quotes, escapes, blanks at the ends, a word YAML reads as
// something else, an option's look, a name of the shell's, other scripts.
const std::vector<std::string> kAwkward = {
    "Use #1 disk",
    "[draft]",
    "50%, or more",
    "!important",
    "O'Brien",
    "say \"hi\"",
    "back\\slash",
    "  padded  ",
    "key: value",
    "- item",
    "{braces}",
    "&anchor *alias",
    "~",
    "yes",
    "|pipe >fold",
    "`tick` $(date) $PATH",
    "${HOME}",
    "--help",
    "-x leading dash",
    "日本語 é ñ ü",
    "עברית",
    "",
};

// One field that starts with each text and one checked box labelled with
// it, side by side, a row each; the texts come in as --arg S0 ... Sn.
struct AwkwardPanel {
    std::vector<std::string> words;
    std::string answers;
};

AwkwardPanel awkwardPanel(const std::vector<std::string>& prefix)
{
    AwkwardPanel panel;
    panel.words = prefix;
    std::string directive = "{title: Awkward, width: 190, div: 20";
    for (size_t i = 0; i < kAwkward.size(); i++) {
        std::string name = "S" + std::to_string(i);
        panel.words.insert(panel.words.end(), {"--arg", name, kAwkward[i]});
        directive += ", textcontrol: {label: F, init: '${" + name
            + "}', pos: below left}"
              ", checkbox: {label: \"${"
            + name + "}\", init: on, pos: right}";
        panel.answers += kAwkward[i] + "\n" + kAwkward[i] + "\n";
    }
    // The words for true, in any case; anything else leaves the box clear.
    directive += ", checkbox: {label: A, init: TRUE, pos: below left}"
                 ", checkbox: {label: B, init: Y, pos: right}"
                 ", checkbox: {label: C, init: 'off', pos: right}}";
    panel.answers += "A\nB\n\n";
    panel.words.push_back(directive);
    return panel;
}

// A start text with line breaks of every kind, as a script's variable
// holds a file's lines.
const std::string kBroken = "one\ntwo\r\nthree\rfour\tfive";
// The same text as a check box's label and as a menu item, which are
// answers too: every control stays one answer line.
const std::string kBrokenDirective
    = "{title: Broken, textcontrol: {label: F, init: '${T}', width: 300},"
      " checkbox: {label: '${T}', init: on}, menu: ['${T}']}";
const std::string kBrokenAnswer
    = "one two three fourfive\none two three fourfive\none two three fourfive\n";

class ValuesRunTest : public testing::Test {
protected:
    // Runs the words on the test's X display, finishes with Enter (Done, or
    // the focused button) and expects exactly the answers and the status;
    // with got, the answers are only kept there.
    void AnswerInX(const std::vector<std::string>& words, const std::string& title,
        const std::string& answers, int status = 0, std::string* got = nullptr)
    {
        testsupport::XDriver x;
        ASSERT_TRUE(x.IsOpen()) << "no X display";
        Program run(testsupport::withOwnDisplay(words));
        ASSERT_TRUE(run.Started());
        unsigned long window = x.WaitForWindow(title, 20);
        ASSERT_NE(window, 0u) << "no window titled " << title << "; stderr: " << run.ErrSoFar();
        x.Focus(window);
        x.PressKey("Return");
        x.Sync();
        const testsupport::Outcome& end = run.Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
        if (got != nullptr)
            *got = end.out;
        else
            EXPECT_EQ(end.out, answers);
        EXPECT_EQ(end.err, fErr);
        EXPECT_EQ(end.status, status);
    }

    // The same in a terminal of the size given, Enter being Done there too,
    // after the keys before.
    void AnswerInTerminal(const std::vector<std::string>& words, const std::string& answers,
        int status = 0, const std::vector<std::string>& before = {}, std::string* got = nullptr,
        int columns = 80, int rows = 24)
    {
        TmuxPane pane(columns, rows);
        TmuxPane::Command command;
        command.program = KNOBWORK_EXE;
        command.args = words;
        command.args.insert(command.args.begin(), "--terminal");
        ASSERT_TRUE(pane.Start(command)) << pane.Problem();
        ASSERT_TRUE(pane.WaitForText("DONE"))
            << "no panel; the screen:\n"
            << pane.LastScreen() << "stderr: " << pane.Result().err;
        if (!before.empty())
            pane.Keys(before);
        pane.Keys({fCancel ? "Escape" : "Enter"});
        ASSERT_TRUE(pane.WaitForEnd()) << "knobwork did not end; the screen:\n" << pane.Screen();
        testsupport::PaneRun run = pane.Result();
        if (got != nullptr)
            *got = run.out;
        else
            EXPECT_EQ(run.out, answers);
        EXPECT_EQ(run.err, fErr);
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.modesAfter, run.modesBefore);
    }

    std::string fErr;     // what the runs write on standard error: their warnings
    bool fCancel = false; // the terminal runs end with Escape, Cancel, instead of Enter
};

} // namespace

TEST_F(ValuesRunTest, AwkwardTextsPassedByArgComeBackExactlyInX)
{
    AwkwardPanel panel = awkwardPanel({});
    AnswerInX(panel.words, "Awkward", panel.answers);
}

TEST_F(ValuesRunTest, AwkwardTextsPassedByArgComeBackExactlyInTheTerminal)
{
    AwkwardPanel panel = awkwardPanel({});
    AnswerInTerminal(panel.words, panel.answers, 0, {}, nullptr, 100, 40);
}

TEST_F(ValuesRunTest, AStartTextsLineBreaksAreBlanksInXAndInTheTerminal)
{
    AnswerInX({"--arg", "T", kBroken, kBrokenDirective}, "Broken", kBrokenAnswer);
    AnswerInTerminal({kBrokenDirective, "--arg", "T", kBroken}, kBrokenAnswer);
}

TEST_F(ValuesRunTest, AButtonsStatusEndsTheRunInXAndInTheTerminal)
{
    // The focused first button is pressed by Enter; a status outside 2..125
    // is no status of its own.
    const std::string directive = "{title: Status, button: {label: Retry, done: yes, status: 3},"
                                  " button: {label: Skip, done: yes, status: 1}}";
    fErr = "knobwork: warning: line 1, column 104: status \"1\" is not a whole number from 2 to"
           " 125; ignored\n";
    AnswerInX({directive}, "Status", "Retry\n\n", 3);
    AnswerInTerminal({directive}, "Retry\n\n", 3);
    AnswerInTerminal({directive}, "\nSkip\n", 0, {"Tab"});
}

TEST_F(ValuesRunTest, ATimeoutClosesThePanelLikeCancelWithStatusFive)
{
    {
        testsupport::XDriver x;
        ASSERT_TRUE(x.IsOpen()) << "no X display";
        Program run(testsupport::withOwnDisplay({"{title: Wait, timeout: 1, textcontrol: F}"}));
        ASSERT_TRUE(run.Started());
        ASSERT_NE(x.WaitForWindow("Wait", 20), 0u) << "stderr: " << run.ErrSoFar();
        const testsupport::Outcome& end = run.Wait(30);
        ASSERT_FALSE(end.hung);
        EXPECT_EQ(end.out, "");
        EXPECT_EQ(end.err, "");
        EXPECT_EQ(end.status, 5);
    }
    // In the terminal the count shows and goes down whatever is typed,
    // and the terminal is left as it was.
    TmuxPane pane(80, 24);
    TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    command.args = {"--terminal", "{title: Wait, timeout: 3, textcontrol: F}"};
    ASSERT_TRUE(pane.Start(command)) << pane.Problem();
    ASSERT_TRUE(pane.WaitForText("closes in 3 s")) << pane.LastScreen();
    ASSERT_TRUE(pane.WaitForText("closes in 2 s")) << pane.LastScreen();
    pane.Type("typing");
    pane.Keys({"Tab"});
    ASSERT_TRUE(pane.WaitForText("closes in 1 s")) << pane.LastScreen();
    ASSERT_TRUE(pane.WaitForEnd()) << pane.Screen();
    testsupport::PaneRun run = pane.Result();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.modesAfter, run.modesBefore);
}

// Values that the keyed formats must carry: quotes, $, backquotes,
// backslashes, non-ASCII, a blank at the end.
const std::string kTricky = "it's \"$HOME\" `id` $(id) back\\slash \xc3\xa9\xe6\x97\xa5 ";
const std::string kNamed
    = "{title: Named, textcontrol: {label: User, init: '${V}', name: user},"
      " label: nothing, checkbox: {label: Verbose, init: yes, name: verbose},"
      " slider: {label: Level, min: -10, max: 10, init: -3, name: level},"
      " menu: {items: ['${V}', b], name: pick}, button: {label: Apply, name: apply}}";

TEST_F(ValuesRunTest, JsonAnswersReadBackByAJsonParserInXAndInTheTerminal)
{
    const std::vector<std::string> words = {"--format", "json", "--arg", "V", kTricky, kNamed};
    std::string x, terminal;
    AnswerInX(words, "Named", "", 0, &x);
    // In the terminal Apply is pressed first: its own set, then Done's.
    AnswerInTerminal(words, "", 0, {"Tab", "Tab", "Tab", "Tab", "Enter", "Tab", "Tab"}, &terminal);
    std::string pressed = x;
    const std::string unpressed = "\"apply\":false}";
    ASSERT_NE(pressed.find(unpressed), std::string::npos) << x;
    pressed.replace(pressed.find(unpressed), unpressed.size(), "\"apply\":true}");
    EXPECT_EQ(terminal, pressed + x);
    testsupport::Outcome read = testsupport::runFed("/usr/bin/python3",
        {"-c",
            "import json, sys\n"
            "d = json.loads(sys.stdin.read())\n"
            "sys.stdout.buffer.write(json.dumps(d, ensure_ascii=False).encode('utf-8'))\n"},
        x);
    EXPECT_EQ(read.err, "");
    // Python writes the object back with its own escaping.
    std::string quoted = "it's \\\"$HOME\\\" `id` $(id) back\\\\slash \xc3\xa9\xe6\x97\xa5 ";
    EXPECT_EQ(read.out,
        "{\"user\": \"" + quoted + "\", \"verbose\": true, \"level\": -3, \"pick\": \"" + quoted
            + "\", \"apply\": false}")
        << x;
}

TEST_F(ValuesRunTest, ShellAnswersEvaluatedByShAndBash)
{
    const std::vector<std::string> words = {"--format", "shell", "--arg", "V", kTricky, kNamed};
    std::string x;
    AnswerInX(words, "Named", "", 0, &x);
    for (const char* shell : {"/bin/sh", "/bin/bash"}) {
        testsupport::Outcome read = testsupport::runFed(shell,
            {"-c",
                "eval \"$(cat)\" && printf '%s|%s|%s|%s|%s' \"$user\" \"$verbose\" \"$level\""
                " \"$pick\" \"$apply\""},
            x);
        EXPECT_EQ(read.err, "") << shell;
        EXPECT_EQ(read.out, kTricky + "|true|-3|" + kTricky + "|false") << shell << ": " << x;
    }
}

TEST_F(ValuesRunTest, CancelWritesNothingInEveryFormat)
{
    fCancel = true;
    for (const char* format : {"lines", "json", "shell"})
        AnswerInTerminal({"--format", format, "--arg", "V", "v", kNamed}, "");
}

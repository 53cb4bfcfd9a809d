// The same directive answered in the X panel and in the terminal panel
// gives the same lines: the panel code, its layout and its output are the
// same whichever driver draws them. Each directive is answered with Done
// and nothing else, in a window under Xvfb (a click) and in a tmux pane
// (Shift-Tab from the first control reaches Done, Enter presses it).
#include "description/ElementKinds.h"
#include "tests/e2e/PanelTwin.h"
#include "tests/support/Program.h"
#include "tests/support/TmuxPane.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* title;
    std::vector<std::string> words;
};

std::string directiveOf(const std::vector<std::string>& words)
{
    std::string directive;
    for (size_t i = 0; i < words.size(); i++) {
        if (words[i] == "-f")
            directive += e2e::fileText(words[++i]);
        else
            directive += words[i] + " ";
    }
    return directive;
}

std::string answeredInX(testsupport::XDriver& x, const Case& c)
{
    e2e::PanelTwin twin(directiveOf(c.words));
    EXPECT_TRUE(twin.Built());
    if (!twin.Built())
        return "(no twin)";
    testsupport::Program run(testsupport::withOwnDisplay(c.words));
    e2e::PanelScreen screen(x, twin);
    std::string problem = screen.Open(c.title);
    EXPECT_EQ(problem, "") << run.ErrSoFar();
    if (!problem.empty())
        return "(no window)";
    x.Focus(screen.Xid());
    screen.ClickButton("OK button");
    const testsupport::Outcome& end = run.Wait(20);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.err, "");
    return end.out;
}

std::string answeredInTerminal(const Case& c)
{
    testsupport::TmuxPane pane(100, 40);
    testsupport::TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    command.args = c.words;
    command.args.insert(command.args.begin(), "--terminal");
    EXPECT_TRUE(pane.Start(command)) << pane.Problem();
    EXPECT_TRUE(pane.WaitForText("DONE")) << pane.LastScreen();
    pane.Keys({"BTab", "Enter"});
    EXPECT_TRUE(pane.WaitForEnd()) << pane.Screen();
    testsupport::PaneRun result = pane.Result();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.modesAfter, result.modesBefore);
    return result.out;
}

TEST(TerminalMatchesXTest, DoneWritesTheSameLinesInBoth)
{
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen()) << "no X display";
    const std::string examples = KNOBWORK_EXAMPLES_DIR;
    const Case cases[] = {
        {"Ask", {"{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}"}},
        {"Five",
            {"{title: Five, textcontrol: {label: Text, init: abc}, menu: {items: [x, y, z], init: "
             "2},"
             " label: Not a line, checkbox: {label: Verbose, init: on},"
             " slider: {label: Level, init: 42}, button: Apply}"}},
        {"Edges",
            {"{title: Edges, menu: {label: empty}, checkbox: {init: on},"
             " slider: {min: -30, max: -10, init: -12}, textcontrol: {init: \"two\\nlines\"},"
             " button: {label: ''}, label: Ångström ✓, textcontrol: {label: 日本, init: 語}}"}},
        {"New project", {"-f", examples + "/name-and-options.yml"}},
        {"Convert photos", {"-f", examples + "/settings.yml"}},
        {"New account", {"-f", examples + "/two-columns.yml"}},
        {"Unpack archive", {"-f", examples + "/drop-file.yml"}},
        {"Wi-Fi connection", {"-f", examples + "/every-kind.yml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string inX = answeredInX(x, c);
        std::string inTerminal = answeredInTerminal(c);
        EXPECT_NE(inX, "") << "a panel with controls writes lines";
        EXPECT_EQ(inTerminal, inX);
    }
}

// One declaration of every kind, and the line Done writes for it as it
// starts (null: none). A kind without a row here fails the test below.
struct KindCase {
    ElemType type;
    const char* declaration;
    const char* line;
};

const KindCase kindCases[] = {
    {ELEM_TEXTCONTROL, "textcontrol: {label: Name, init: Ada}", "Ada"},
    {ELEM_MENU, "menu: {items: [red, green, blue], init: 2}", "green"},
    {ELEM_LABEL, "label: Only words", nullptr},
    {ELEM_BUTTON, "button: Apply", ""},
    {ELEM_CHECKBOX, "checkbox: {label: Verbose, init: on}", "Verbose"},
    {ELEM_SLIDER, "slider: {label: Level, min: 10, max: 20, init: 12}", "12"},
    {ELEM_PASSWORD, "password: {label: Key, init: s3cret}", "s3cret"},
    {ELEM_RADIO, "radio: {label: Size, items: [S, M, L], init: 3}", "L"},
    {ELEM_NUMBER, "number: {label: N, min: 9, max: 1, step: 0.5, digits: 1, init: 12}", "9.0"},
    {ELEM_FILE, "file: {label: Log, init: /var/log/syslog, mode: save}", "/var/log/syslog"},
    {ELEM_DATE, "date: {label: Due, init: 2027-02-28}", "2027-02-28"},
};

TEST(TerminalMatchesXTest, EveryKindWritesOneLineUnlessItIsALabel)
{
    for (const ElementKind& kind : ElementKinds) {
        bool found = kind.type == ELEM_PANEL;
        for (const KindCase& c : kindCases)
            found = found || c.type == kind.type;
        EXPECT_TRUE(found) << "no case for the kind " << kind.name;
    }

    // Every kind, then every kind again in the opposite order: the lines
    // follow the declarations, whatever the kinds beside them.
    std::string directive = "{title: Kinds";
    std::string expected;
    const size_t count = sizeof(kindCases) / sizeof(kindCases[0]);
    for (size_t k = 0; k < 2 * count; k++) {
        const KindCase& c = kindCases[k < count ? k : 2 * count - 1 - k];
        directive += std::string(", ") + c.declaration;
        if (c.line != nullptr)
            expected += std::string(c.line) + "\n";
    }
    directive += "}";

    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen()) << "no X display";
    const Case c = {"Kinds", {directive}};
    EXPECT_EQ(answeredInX(x, c), expected);
    EXPECT_EQ(answeredInTerminal(c), expected);
}

} // namespace

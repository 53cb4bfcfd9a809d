// The real knobwork executable in a tmux pane under what a hostile
// terminal does: it goes away under the panel, sends keys in bursts, cuts
// its sequences short, starts pastes it never ends, and sends Ctrl-S. Each
// run compares standard output byte for byte, the exit status, and the
// terminal's modes (stty -g) before and after.
#include "tests/support/TmuxPane.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <signal.h>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using testsupport::PaneRun;
using testsupport::TmuxPane;

namespace {

const char* const kAsk = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";

// A user's pause between two keys, longer than the terminal's escape delay,
// so that what came before it is read alone.
void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

class TerminalFaultTest : public testing::Test {
protected:
    // Starts the command in a new pane and waits until the panel is drawn.
    void Start(TmuxPane::Command command, const std::string& ready = "DONE")
    {
        fPane = std::make_unique<TmuxPane>(80, 24);
        if (command.program.empty())
            command.program = KNOBWORK_EXE;
        ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
        ASSERT_TRUE(fPane->WaitForText(ready))
            << "no panel; the screen:\n"
            << fPane->LastScreen() << "stderr: " << fPane->Result().err;
    }
    void Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
    {
        TmuxPane::Command command;
        command.args = args;
        command.env = env;
        Start(command);
    }

    // The run ends with exactly this on standard output and standard error,
    // the status, and the terminal's modes as they were.
    PaneRun ExpectEnd(const std::string& out, int status = 0, const std::string& err = "")
    {
        EXPECT_TRUE(fPane->WaitForEnd()) << "knobwork did not end; the screen:\n"
                                         << fPane->Screen();
        PaneRun run = fPane->Result();
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.status, status);
        EXPECT_NE(run.modesBefore, "");
        EXPECT_EQ(run.modesAfter, run.modesBefore);
        return run;
    }

    std::unique_ptr<TmuxPane> fPane;
};

TEST_F(TerminalFaultTest, ATerminalClosedUnderThePanelEndsTheRunAsAHangUp)
{
    // The shell that started knobwork traps HUP and outlives the terminal,
    // so no SIGHUP comes: knobwork ignores it (as the shell's trap left
    // it), or nohup does. The run ends all the same, with no answer.
    struct Case {
        const char* what;
        const char* trap;
        std::string program;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the shell ignores HUP", "", KNOBWORK_EXE, {"--terminal", kAsk}},
        {"nohup", "echo >>shell-hup", "/usr/bin/nohup", {KNOBWORK_EXE, "--terminal", kAsk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmuxPane::Command command;
        command.program = c.program;
        command.args = c.args;
        command.hangUpTrap = c.trap;
        ASSERT_NO_FATAL_FAILURE(Start(command));
        fPane->Type("typed");
        ASSERT_TRUE(fPane->WaitForText("typed"));
        int pid = fPane->CommandPid();
        fPane->Kill();
        // A run that spins on the closed terminal never ends.
        if (!fPane->WaitForEnd()) {
            kill(pid, SIGKILL);
            FAIL() << "knobwork still runs on the closed terminal";
        }
        PaneRun run = fPane->Result();
        EXPECT_EQ(run.status, 128 + SIGHUP);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(TerminalFaultTest, KeysBehindTheOneThatEndsThePanelAreDropped)
{
    // Each burst comes in one write: the answers are those at the key that
    // pressed Done.
    struct Case {
        const char* what;
        const char* directive;
        std::string burst;
        std::string out;
    };
    const Case cases[] = {
        {"text after Enter", kAsk, "abc\rdef", "abc\nVerbose\n"},
        {"Backspace after Enter", kAsk, "abc\r\x7f\x7f", "abc\nVerbose\n"},
        {"Space on a box after Enter", kAsk, "\t \r ", "\n\n"},
        {"Escape after Enter", kAsk, "abc\r\033", "abc\nVerbose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start({"--terminal", c.directive}));
        fPane->Bytes(c.burst);
        ExpectEnd(c.out);
    }

    // A menu opened, moved in, chosen from and opened again in one burst:
    // the list opens again on the item chosen.
    ASSERT_NO_FATAL_FAILURE(
        Start({"--terminal", "{textcontrol: Name, menu: {items: [one, two, three]}}"}));
    fPane->Bytes("\t\r\033[B\r\r");
    ASSERT_TRUE(fPane->WaitForText("* two")) << fPane->LastScreen();
    fPane->Keys({"Escape"});
    ASSERT_TRUE(fPane->WaitForScreen(
        [](const std::string& screen) { return screen.find("* two") == std::string::npos; }));
    fPane->Keys({"BTab", "Enter"});
    ExpectEnd("\ntwo\n");
}

TEST_F(TerminalFaultTest, APasteEndsAtItsEndMarkerOrAfterAQuietSecond)
{
    // A start marker inside a paste is text; a paste without an end marker
    // ends after a quiet second, and Enter then presses Done again.
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}));
    fPane->Bytes("\033[200~one\033[200~two\033[201~");
    ASSERT_TRUE(fPane->WaitForText("one[200~two")) << fPane->LastScreen();
    fPane->Keys({"Enter"});
    ExpectEnd("one[200~two\nVerbose\n");

    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}));
    fPane->Bytes("\033[200~abc\r");
    ASSERT_TRUE(fPane->WaitForText("Name   abc")) << fPane->LastScreen();
    fPane->Keys({"Enter"});
    ExpectEnd("abc \nVerbose\n");
}

TEST_F(TerminalFaultTest, CtrlSIsNoFlowControl)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}));
    fPane->Type("ab");
    fPane->Keys({"C-s"});
    fPane->Type("cd");
    fPane->Keys({"Enter"});
    ExpectEnd("abcd\nVerbose\n");
}

TEST_F(TerminalFaultTest, ASequenceCutShortIsDroppedAfterTheEscapeDelay)
{
    // The keys after a cut sequence are read as themselves: not taken into
    // a mouse report, not an Escape that cancels.
    struct Case {
        const char* term;
        std::string cut;
    };
    const Case cases[] = {
        {"linux", "\033[M!"},
        {"linux", "\033[1;"},
        {"xterm-256color", "\033[<0;5"},
        {"xterm-256color", "\033[1;"},
        {"xterm-256color", "\033O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + c.cut.substr(1));
        ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}, {std::string("TERM=") + c.term}));
        fPane->Bytes(c.cut);
        ASSERT_TRUE(fPane->WaitForInputTaken());
        pause();
        fPane->Type("ok");
        ASSERT_TRUE(fPane->WaitForText("ok")) << fPane->LastScreen();
        fPane->Keys({"Enter"});
        ExpectEnd("ok\nVerbose\n");
    }
}

} // namespace

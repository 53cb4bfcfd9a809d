// The real knobwork executable in a tmux pane under what a hostile
// terminal does: it goes away under the panel, sends keys in bursts, cuts
// its sequences short, starts pastes it never ends, and sends Ctrl-S. Each
// run compares standard output byte for byte, the exit status, and the
// terminal's modes (stty -g) before and after.
#include "tests/support/ScratchFolder.h"
#include "tests/support/TmuxPane.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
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

// The knobwork process that pid is, or its first child (under timeout); -1.
int knobworkAt(int pid)
{
    for (int hop = 0; hop < 2 && pid > 0; hop++) {
        std::string program;
        std::ifstream("/proc/" + std::to_string(pid) + "/comm") >> program;
        if (program == "knobwork")
            return pid;
        int child = -1;
        std::ifstream("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children")
            >> child;
        pid = child;
    }
    return -1;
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
    // Also when a button's lines are held for the terminal itself.
    struct Case {
        const char* what;
        const char* trap;
        std::string program;
        std::vector<std::string> args;
        bool outToTerminal;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"the shell ignores HUP", "trap '' HUP", KNOBWORK_EXE, {"--terminal", kAsk}, false, {}},
        {"nohup", "trap 'echo >>shell-hup' HUP", "/usr/bin/nohup",
            {KNOBWORK_EXE, "--terminal", kAsk}, false, {}},
        {"lines held for the terminal", "trap '' HUP", KNOBWORK_EXE,
            {"--terminal", "{button: Save, textcontrol: Name}"}, true, {"Enter", "Tab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmuxPane::Command command;
        command.program = c.program;
        command.args = c.args;
        command.traps = c.trap;
        command.outToTerminal = c.outToTerminal;
        ASSERT_NO_FATAL_FAILURE(Start(command));
        if (!c.keys.empty())
            fPane->Keys(c.keys);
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

TEST_F(TerminalFaultTest, EverySignalThatEndsTheRunRestoresTheTerminalFirst)
{
    // Sent from outside while the panel is up, each ends the run as it
    // would without a panel, with the terminal's modes as they were.
    // A sanitizer leaves the faults to the default end here.
    std::string sanitizer = "ASAN_OPTIONS=";
    if (const char* options = getenv("ASAN_OPTIONS"))
        sanitizer += std::string(options) + ":";
    sanitizer += "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
    const int signals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,
        SIGRTMIN + 3, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS};
    for (int signal : signals) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_NO_FATAL_FAILURE(Start({"--terminal", kAsk}, {sanitizer}));
        fPane->Type("typed");
        ASSERT_TRUE(fPane->WaitForText("typed"));
        ASSERT_TRUE(fPane->Signal(signal));
        ExpectEnd("", 128 + signal);
        ASSERT_TRUE(fPane->WaitForText("the shell before the command")) << fPane->LastScreen();
        EXPECT_EQ(fPane->LastScreen().find("DONE"), std::string::npos) << fPane->LastScreen();
    }
}

TEST_F(TerminalFaultTest, AFileSizeLimitIsAWriteErrorOfTheAnswers)
{
    // Under ulimit -f 0 the answers cannot be held or written: one line on
    // standard error (a pipe here, as a file takes nothing), status 1.
    TmuxPane::Command command;
    command.program = "/bin/sh";
    command.args = {"-c",
        "{ (ulimit -f 0; exec \"$0\" --terminal \"$1\" 2>&1 >answers); echo $? >code; } | cat >&2",
        KNOBWORK_EXE, "{textcontrol: {label: Name, init: text}}"};
    ASSERT_NO_FATAL_FAILURE(Start(command));
    fPane->Keys({"Enter"});
    ExpectEnd("", 0, "knobwork: cannot write the answers: File too large\n");
    EXPECT_EQ(fPane->File("code"), "1\n");
    EXPECT_EQ(fPane->File("answers"), "");
}

TEST_F(TerminalFaultTest, ASignalEndsARunBlockedReadingTheDirective)
{
    // A FIFO that nobody opens for writing, and one held open that nobody
    // writes: timeout's SIGTERM, Ctrl-C and SIGHUP end the wait.
    struct Case {
        const char* what;
        bool writerHolds;
        std::vector<std::string> args;
        int signal; // sent by the test; 0: by timeout, or Ctrl-C
        bool ctrlC;
        int status;
    };
    const Case cases[] = {
        {"timeout, no writer", false, {"/usr/bin/timeout", "2", KNOBWORK_EXE, "-f", "fifo"}, 0,
            false, 124},
        {"timeout, a writer", true, {"/usr/bin/timeout", "2", KNOBWORK_EXE, "-f", "fifo"}, 0, false,
            124},
        {"Ctrl-C", true, {KNOBWORK_EXE, "--terminal", "-f", "fifo"}, 0, true, 128 + SIGINT},
        {"SIGHUP, standard input", true, {KNOBWORK_EXE, "-f", "/dev/stdin"}, SIGHUP, false,
            128 + SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fPane = std::make_unique<TmuxPane>(80, 24);
        std::string fifo = fPane->Folder() + "/fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        int held = c.writerHolds ? open(fifo.c_str(), O_RDWR | O_CLOEXEC) : -1;
        TmuxPane::Command command;
        command.program = "/bin/sh";
        // Standard input is the FIFO for the last case.
        command.args
            = {"-c", "exec \"$@\" <" + std::string(c.writerHolds ? "fifo" : "/dev/null"), "sh"};
        command.args.insert(command.args.end(), c.args.begin(), c.args.end());
        // The pane's shell outlives a Ctrl-C.
        command.traps = "trap 'echo >>shell-int' INT";
        ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
        // The read has begun: knobwork's main thread waits in it.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            int pid = knobworkAt(fPane->CommandPid());
            std::string waitingIn;
            std::ifstream("/proc/" + std::to_string(pid) + "/wchan") >> waitingIn;
            return pid > 0 && !waitingIn.empty() && waitingIn != "0";
        }));
        if (c.ctrlC) {
            fPane->Keys({"C-c"});
        }
        if (c.signal) {
            ASSERT_TRUE(fPane->Signal(c.signal));
        }
        ASSERT_TRUE(fPane->WaitForEnd()) << "the read still blocks";
        PaneRun run = fPane->Result();
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.modesAfter, run.modesBefore);
        if (held >= 0)
            close(held);
    }
}

TEST_F(TerminalFaultTest, AFileThatFailsAtItsFirstReadIsRefused)
{
    // Not taken for an empty file, which would show the usage and succeed.
    fPane = std::make_unique<TmuxPane>(80, 24);
    TmuxPane::Command command;
    command.program = KNOBWORK_EXE;
    command.args = {"--terminal", "-f", "/proc/self/mem"};
    ASSERT_TRUE(fPane->Start(command)) << fPane->Problem();
    ExpectEnd("", 255, "Couldn't open /proc/self/mem\n");
}

TEST_F(TerminalFaultTest, TextReachesTheTerminalInItsEncodingWithoutControls)
{
    // U, Y and U with marks are C3 9B, C3 9D and C3 9C in UTF-8: bytes that
    // a terminal not in UTF-8 mode reads as CSI, OSC and ST, so that such a
    // title would set the terminal's own. Bidi controls would reorder what
    // the user reads. The answers keep every byte.
    const std::string directive
        = "{title: \"\u00dd2;OWN\u00dc\", textcontrol: {label: \"\u00db7m\", "
          "init: \"a\\u202eb\\u2066c\\u2069\"}, checkbox: \"l\\u200fr\"}";
    const std::string answers = "a\u202eb\u2066c\u2069\nl\u200fr\n";
    testsupport::ScratchFolder folder("knobwork-locales-");
    std::string locales = folder.Path();
    testsupport::Launch make({"-i", "en_US", "-f", "ISO-8859-1", locales + "/en_US.ISO-8859-1"});
    make.name = "localedef";
    make.executable = "/usr/bin/localedef";
    testsupport::Outcome made = testsupport::runToEnd(make, 120);
    ASSERT_EQ(made.status, 0) << made.err;

    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::string mustShow; // the label's first letter as the terminal gets it
    };
    const Case cases[] = {
        {"C", {"LC_ALL=C"}, "?7m"},
        {"Latin-1", {"LOCPATH=" + locales, "LC_ALL=en_US.ISO-8859-1"},
            "\xdb"
            "7m"},
        {"UTF-8", {"LC_ALL=C.UTF-8"}, "\u00db7m"},
    };
    const char* const bidi[] = {"\u202e", "\u2066", "\u2069", "\u200f"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmuxPane::Command command;
        command.args = {"--terminal", directive};
        command.env = c.env;
        command.recordOutput = true;
        ASSERT_NO_FATAL_FAILURE(Start(command));
        fPane->Keys({"Tab", "Space", "Enter"});
        ExpectEnd(answers);
        std::string written = fPane->Written();
        // The recording holds the whole run, from the shell's first line.
        EXPECT_NE(written.find("the shell before the command"), std::string::npos);
        EXPECT_NE(written.find(c.mustShow), std::string::npos) << testing::PrintToString(written);
        if (std::string(c.what) != "UTF-8") {
            for (unsigned char byte : written)
                ASSERT_FALSE(byte >= 0x80 && byte <= 0x9f) << "a C1 byte " << int(byte);
        }
        for (const char* control : bidi)
            EXPECT_EQ(written.find(control), std::string::npos) << "a bidi control";
    }
}

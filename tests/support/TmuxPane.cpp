/*
 * Runs a command in a private tmux server by way of a generated shell script, and learns about it
 * through tmux commands and files in the pane's folder. Start() writes run.sh and opens the
 * session; the input, screen and cursor methods each run one tmux client against fSocket. The
 * script and the readers share the file names in, out, err, before, after and status, and status
 * appears last. Result() is therefore complete only after WaitForEnd() has returned true.
 */
#include "tests/support/TmuxPane.h"

#include "tests/support/Program.h"
#include "tests/support/Wait.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

const char* const kTmux = "/usr/bin/tmux";

// A word for sh, quoted so that nothing in it is special.
std::string quoted(const std::string& word)
{
    // A single quote can't stand inside single quotes, so the word is closed, an escaped quote
    // added and the word opened again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string hex(unsigned char c)
{
    // Two digits and the terminating NUL fit. The parameter is unsigned so that a byte such as
    // 0xe9 gives "e9" and is not sign-extended.
    char text[4];
    snprintf(text, sizeof text, "%02x", c);
    return text;
}

} // namespace

TmuxPane::TmuxPane(int columns, int rows)
    : fFolder("knobwork-pane-"),
      fDir(fFolder.Path()),
      fColumns(columns),
      fRows(rows)
{
    // The server's socket lives in the pane's folder and goes with it.
    fSocket = fDir + "/socket";
}

TmuxPane::~TmuxPane()
{
    // The server goes before its folder does.
    run(tmux({"kill-server"}));
}

Launch TmuxPane::tmux(std::vector<std::string> words) const
{
    // These go before the tmux command itself: the socket selects this pane's own server, and
    // /dev/null keeps the user's tmux configuration out.
    words.insert(words.begin(), {"-S", fSocket, "-f", "/dev/null"});
    Launch launch(std::move(words));
    launch.name = "tmux";
    launch.executable = kTmux;
    return launch;
}

std::string TmuxPane::run(const Launch& launch) const
{
    return runToEnd(launch, 30).out;
}

std::string TmuxPane::file(const std::string& name) const
{
    // A file that is not there reads as empty text; Result() and WaitForOut() rely on that.
    std::ifstream in(fDir + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TmuxPane::Start(const Command& command)
{
    if (fDir.empty()) {
        fProblem = "no folder for the pane's files";
        return false;
    }
    std::string line;
    for (const std::string& assignment : command.env) {
        // "-DISPLAY" becomes "unset DISPLAY". Assignments are quoted whole, so their values may
        // hold spaces or quotes.
        if (!assignment.empty() && assignment[0] == '-')
            line += "unset " + assignment.substr(1) + "\n";
        else
            line += "export " + quoted(assignment) + "\n";
    }
    std::string call = quoted(command.program);
    for (const std::string& arg : command.args)
        call += " " + quoted(arg);
    if (command.input) {
        // The temporary stream is closed at the end of this statement, so the input is complete
        // before the script starts. The script changes to the pane's folder first, which is why
        // plain names like "in" and "out" work.
        std::ofstream(fDir + "/in", std::ios::binary) << *command.input;
        call += " <in";
    } else {
        call += " </dev/null";
    }
    std::string before;
    // The first choice that applies wins: the unread pipe, then outPath, then the terminal, and
    // otherwise the file "out". With descriptor 3 open for reading, the command blocks once the
    // pipe is full and is not ended by a broken pipe.
    if (command.outNeverRead) {
        // The shell holds both ends of the pipe and reads nothing.
        before = "mkfifo stuck\nexec 3<>stuck\n";
        call += " >stuck";
    } else if (!command.outPath.empty()) {
        call += " >" + quoted(command.outPath);
    } else if (!command.outToTerminal) {
        call += " >out";
    }
    // In a subshell that becomes the command, so that the shell's own
    // report of a command ended by a signal goes to the pane, not to err.
    call = "(exec " + call + " 2>err)";

    // The order matters. The traps come first, $? is read directly after the call, and status is
    // renamed into place only once it and "after" are written, so its existence means that both
    // can be read. The final sleep keeps the pane open, so its screen can still be captured after
    // the command's end.
    std::ofstream script(fDir + "/run.sh");
    script << command.traps << "\n";
    script << "cd " << quoted(fDir) << "\n"
           << "export TERM=tmux-256color LC_ALL=C.UTF-8\n"
           << line << before << "stty -g >before\n"
           << "printf '%s\\n' 'the shell before the command'\n"
           << call << "\n"
           << "echo $? >status.part\n"
           << "stty -g >after\n"
           << "mv status.part status\n"
           << "exec sleep infinity\n";
    // Closed before tmux starts sh on it, or the shell could read a script whose end is still
    // buffered.
    script.close();

    std::vector<std::string> words{"new-session", "-d", "-x", std::to_string(fColumns), "-y",
        std::to_string(fRows), "sh " + quoted(fDir + "/run.sh")};
    // In the same command, so that the pipe is there before the server reads
    // a byte of the pane's.
    if (command.recordOutput)
        words.insert(words.end(), {";", "pipe-pane", "cat >>" + quoted(fDir + "/written")});
    // With -d the client returns once the session exists, so true from Start() does not mean that
    // the command has begun.
    Outcome started = runToEnd(tmux(words), 30);
    if (started.status != 0) {
        fProblem = "tmux new-session: " + started.err;
        return false;
    }
    return true;
}

std::string TmuxPane::Screen() const
{
    return run(tmux({"capture-pane", "-p"}));
}

std::string TmuxPane::ScreenWithAttributes() const
{
    return run(tmux({"capture-pane", "-p", "-e"}));
}

bool TmuxPane::Cursor(int* column, int* row) const
{
    std::string place = run(tmux({"display-message", "-p", "#{cursor_x},#{cursor_y}"}));
    return std::sscanf(place.c_str(), "%d,%d", column, row) == 2;
}

bool TmuxPane::WaitForScreen(const std::function<bool(const std::string&)>& ready, double seconds)
{
    return testsupport::waitUntil(
        [&] {
            // Kept before the condition is asked, so that after a timeout LastScreen() shows what
            // was there.
            fLastScreen = Screen();
            return ready(fLastScreen);
        },
        seconds);
}

bool TmuxPane::WaitForText(const std::string& text, double seconds)
{
    return WaitForScreen(
        [&](const std::string& screen) { return screen.find(text) != std::string::npos; }, seconds);
}

void TmuxPane::Keys(const std::vector<std::string>& names)
{
    std::vector<std::string> words{"send-keys"};
    words.insert(words.end(), names.begin(), names.end());
    run(tmux(words));
}

void TmuxPane::Type(const std::string& text)
{
    // Without -l, text that happens to be a key's name, such as "Enter", would be sent as that
    // key.
    run(tmux({"send-keys", "-l", text}));
}

void TmuxPane::Bytes(const std::string& bytes)
{
    // One hexadecimal word per byte: ESC followed by [ is sent as "1b" "5b".
    std::vector<std::string> words{"send-keys", "-H"};
    for (char c : bytes)
        words.push_back(hex(static_cast<unsigned char>(c)));
    run(tmux(words));
}

void TmuxPane::Resize(int columns, int rows)
{
    run(tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)}));
}

int TmuxPane::CommandPid() const
{
    std::string shell = run(tmux({"display-message", "-p", "#{pane_pid}"}));
    int pid = atoi(shell.c_str());
    if (pid <= 0)
        return -1;
    // The pane's process is the shell. As the subshell execs the command, the command is the
    // shell's direct child. With no child to read, the value stays -1.
    std::ifstream children(
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int child = -1;
    children >> child;
    return child;
}

bool TmuxPane::Signal(int signal)
{
    int pid = CommandPid();
    // The check on pid also keeps -1 from kill, which would take it as every process it may
    // signal.
    return pid > 0 && kill(pid, signal) == 0;
}

bool TmuxPane::WaitForInputTaken(double seconds)
{
    std::string tty = run(tmux({"display-message", "-p", "#{pane_tty}"}));
    while (!tty.empty() && tty.back() == '\n')
        tty.pop_back();
    // O_NOCTTY keeps the pane's terminal from becoming the test's own controlling terminal.
    int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool taken = testsupport::waitUntil(
        [&] {
            int waiting = -1;
            return ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
        },
        seconds);
    close(fd);
    return taken;
}

void TmuxPane::Kill()
{
    run(tmux({"kill-server"}));
}

bool TmuxPane::WaitForEnd(double seconds)
{
    std::string status = fDir + "/status";
    return testsupport::waitUntil([&] { return std::filesystem::exists(status); }, seconds);
}

bool TmuxPane::WaitForOut(const std::string& out, double seconds)
{
    // Compares the whole file, not a part of it; an empty expectation holds even before the file
    // exists.
    return testsupport::waitUntil([&] { return file("out") == out; }, seconds);
}

PaneRun TmuxPane::Result() const
{
    PaneRun result;
    result.out = file("out");
    result.err = file("err");
    std::string status = file("status");
    // -1 stands for a command that has not ended; "143\n" gives 143.
    result.status = status.empty() ? -1 : atoi(status.c_str());
    result.modesBefore = file("before");
    result.modesAfter = file("after");
    return result;
}

} // namespace testsupport

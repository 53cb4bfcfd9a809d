// A real terminal for tests: a private tmux server with one pane of a fixed
// size that runs one command through sh, as a user would at a prompt. The
// pane's shell records the terminal's modes (stty -g) before and after the
// command, and the command's standard output, standard error and exit
// status, each in a file. The test types with send-keys, reads the screen
// with capture-pane, and waits for a condition (text on the screen, the
// command's end) with a generous timeout, never for a fixed time.
//
// The server starts without DISPLAY: a command that needs one is given it
// among its assignments.
#pragma once

#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct PaneRun {
    std::string out;
    std::string err;
    int status = -1;         // as the shell saw it: 128 + n for signal n
    std::string modesBefore; // stty -g in the pane, before and after
    std::string modesAfter;
};

class TmuxPane {
public:
    TmuxPane(int columns = 80, int rows = 24);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    struct Command {
        std::string program;
        std::vector<std::string> args;
        // "NAME=value" sets a variable for the command, "-NAME" removes it.
        // TERM is tmux-256color and LC_ALL C.UTF-8 unless set here.
        std::vector<std::string> env;
        // Standard input's bytes; standard input is /dev/null without them.
        const std::string* input = nullptr;
        // Standard output goes to the pane's terminal instead of a file.
        bool outToTerminal = false;
        // Standard output goes into a pipe that nobody reads, instead.
        bool outNeverRead = false;
        // Standard output goes to this file, instead (such as /dev/full).
        std::string outPath;
        // Traps the pane's shell sets first ("trap '' HUP"), so that it
        // outlives what would end it with the command (the terminal's
        // hang-up, Ctrl-C) and records how the command ended.
        std::string traps;
        // Every byte written to the terminal, from the pane's start on, is
        // kept (see Written).
        bool recordOutput = false;
    };
    // Starts the command; false (with Problem) when tmux would not.
    bool Start(const Command& command);
    const std::string& Problem() const { return fProblem; }

    // The screen as the pane shows it, one line per row; with attributes,
    // each change of colour or attribute as an escape sequence too.
    std::string Screen() const;
    std::string ScreenWithAttributes() const;
    // The cell of the terminal's cursor, from 0; false when tmux would not say.
    bool Cursor(int* column, int* row) const;
    bool WaitForScreen(const std::function<bool(const std::string&)>& ready, double seconds = 30);
    bool WaitForText(const std::string& text, double seconds = 30);
    // What the screen was when the last wait ended.
    const std::string& LastScreen() const { return fLastScreen; }

    // Keys by tmux's names ("Tab", "Enter", "BSpace", "Escape", "Left", ...).
    void Keys(const std::vector<std::string>& names);
    // Text typed as it is, UTF-8 included.
    void Type(const std::string& text);
    // Bytes as the terminal would send them (a mouse report, a paste).
    void Bytes(const std::string& bytes);
    void Resize(int columns, int rows);

    // Sends a signal to the command (not to the pane's shell).
    bool Signal(int signal);
    // The command's process id, or -1.
    int CommandPid() const;
    // Waits until the program has read every byte sent to the terminal:
    // its input queue is empty.
    bool WaitForInputTaken(double seconds = 30);
    // Closes the terminal under the command, as a killed tmux or SSH
    // session does: the server and its pane go.
    void Kill();
    // A file in the pane's folder, as the command left it (the folder is
    // the command's working directory).
    std::string File(const std::string& name) const { return file(name); }
    const std::string& Folder() const { return fDir; }
    // The bytes written to the terminal so far, as they were written.
    std::string Written() const { return file("written"); }

    bool WaitForEnd(double seconds = 30);
    // Waits until what the command wrote to standard output (so far) is out.
    bool WaitForOut(const std::string& out, double seconds = 30);
    PaneRun Result() const;

private:
    // A tmux command for this pane's server, and what it printed.
    Launch tmux(std::vector<std::string> words) const;
    std::string run(const Launch& launch) const;
    std::string file(const std::string& name) const;

    ScratchFolder fFolder;
    std::string fDir;
    std::string fSocket;
    int fColumns;
    int fRows;
    std::string fProblem;
    std::string fLastScreen;
};

} // namespace testsupport

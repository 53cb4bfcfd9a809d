// The one way a test starts another program: the real knobwork executable
// as a script would run it, or any other program (tmux, strace, taskset).
//
// What the program gets: the words on its command line after the name it is
// started under; a chosen standard input (/dev/null unless fed or closed)
// and standard output; standard error into a pipe; DISPLAY as the test has
// it, a chosen one or none; a session of its own, so no controlling
// terminal, as a script's child under cron has none; the signals' default
// dispositions and an empty signal mask, whatever the test runner set.
//
// What the test gets: standard output (in a pipe) and standard error are
// collected by a thread of the Program while the program runs, so a test
// can play the user meanwhile, read what came so far and wait for more. A
// program still running at its deadline is killed with SIGKILL and counted
// as hung; one still running when the Program goes is killed the same way.
// Every wait has a deadline; nothing here sleeps for a fixed time.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// What standard output is connected to.
enum class Output {
    Pipe,    // a pipe that the test reads to the end (or until CloseOut)
    Closed,  // descriptor 1 is closed
    Full,    // /dev/full: every write fails with ENOSPC
    Broken,  // a pipe whose reading end the test has closed before the start
    File,    // the file Launch::outputFile, made empty at the start
    Stalled, // a pipe of 64 KB read by nobody while the program runs;
             // what it holds is collected once the program has ended
};

struct Launch {
    Launch() = default;
    Launch(std::vector<std::string> theWords) : words(std::move(theWords)) {}

    std::vector<std::string> words; // argv[1] onwards
    std::string name;               // argv[0]; empty: "knobwork"
    std::string executable;         // empty: the knobwork under test where it was built
    std::string dir;                // working directory; empty: the test's own
    // DISPLAY: the test's own when ownDisplay, else `display`; none in the
    // environment when that is empty.
    bool ownDisplay = false;
    std::string display;
    Output output = Output::Pipe;
    std::string outputFile;  // for Output::File
    bool feedInput = false;  // standard input is a pipe carrying `input`
    bool closeInput = false; // descriptor 0 is closed
    std::string input;
    bool dropPrivileges = false; // run as nobody (for files root could read)
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;    // the exit status, when the program exited
    int signal = 0;     // the signal that ended it, when one did
    bool hung = false;  // killed at the deadline
    int startError = 0; // the errno when no pipe, no process or no exec was had
};

// The path of the executable under test.
const char* knobworkPath();

// The executable under test with these words, on the test's own display: a
// panel that a test plays with real input.
Launch withOwnDisplay(std::vector<std::string> words);

class Program {
public:
    // Starts the program; when it cannot, Started is false and the outcome
    // holds the errno in startError.
    explicit Program(const Launch& launch);
    ~Program(); // kills a program still running
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return fPid; }
    bool Started() const { return fPid > 0; }
    // The program has ended and its output is all collected; without waiting.
    bool Ended();

    // Waits for the end; past `seconds` the program is killed and the
    // outcome says hung.
    const Outcome& Wait(double seconds = 60);
    void Signal(int number);

    // What arrived on standard output and standard error so far.
    std::string OutSoFar();
    std::string ErrSoFar();
    // Waits until standard output holds at least `bytes` bytes; false when
    // it does not after `seconds` (the program then still runs).
    bool WaitForOut(size_t bytes, double seconds = 20);

    // Output::Pipe: closes the test's reading end of standard output while
    // the program runs, as a reader that has gone away; its next write finds
    // no reader. What was read before stays in the outcome.
    void CloseOut();

    // Output::Stalled: the bytes waiting in the pipe so far.
    size_t StalledBytes() const;

private:
    void collect(int outFd, int errFd);

    pid_t fPid = -1;
    int fStalledFd = -1;                 // the reading end of a stalled pipe
    int fWakeRead = -1, fWakeWrite = -1; // tells the collector to look at fCloseOut
    std::thread fCollector;
    std::thread fFeeder;
    std::mutex fMutex;
    std::condition_variable fChanged; // output arrived, output closed, or the end
    bool fCloseOut = false;
    bool fOutClosed = false;
    bool fDone = false;
    Outcome fOutcome;
};

// Runs to the end with nothing to play: for directives that never reach a
// window, runs without a display, or another program's one-shot command.
Outcome runToEnd(const Launch& launch, double seconds = 60);

// Another program by its path (a shell, a JSON parser) run to the end with
// these words and these bytes on its standard input.
Outcome runFed(const std::string& executable, std::vector<std::string> words,
    const std::string& input, double seconds = 60);

} // namespace testsupport

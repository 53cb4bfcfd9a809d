// Runs the real knobwork executable as a script would: words on the command
// line, a chosen standard input and output, with or without a display, and
// a deadline. Standard output and standard error are collected while the
// program runs, so a test can play the user meanwhile; a run that outlives
// its deadline is killed and counted as hung.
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
    Pipe,    // a pipe that the test reads to the end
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
    std::string display;            // DISPLAY; empty: none in the environment
    Output output = Output::Pipe;
    std::string outputFile;  // for Output::File
    bool feedInput = false;  // standard input is a pipe carrying `input`
    bool closeInput = false; // descriptor 0 is closed
    std::string input;
    bool dropPrivileges = false; // run as nobody (for files root could read)
    std::string executable;      // empty: the one under test where it was built
    std::string dir;             // working directory; empty: the test's own
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;   // the exit status, when the program exited
    int signal = 0;    // the signal that ended it, when one did
    bool hung = false; // killed at the deadline
};

// The path of the executable under test.
const char* knobworkPath();

class Program {
public:
    explicit Program(const Launch& launch);
    ~Program(); // kills a program still running
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return fPid; }
    bool Started() const { return fPid > 0; }
    bool Ended(); // without waiting

    // Waits for the end; past `seconds` the program is killed and the
    // outcome says hung.
    const Outcome& Wait(double seconds = 60);
    void Signal(int number);

    // What arrived on standard error so far.
    std::string ErrSoFar();

    // Output::Stalled: the bytes waiting in the pipe so far.
    size_t StalledBytes() const;

private:
    void collect(int outFd, int errFd);

    pid_t fPid = -1;
    int fStalledFd = -1; // the reading end of a stalled pipe
    std::thread fCollector;
    std::thread fFeeder;
    std::mutex fMutex;
    std::condition_variable fEnded;
    bool fDone = false;
    Outcome fOutcome;
};

// Runs to the end with nothing to play: for directives that never reach a
// window, or runs without a display.
Outcome runToEnd(const Launch& launch, double seconds = 60);

} // namespace testsupport

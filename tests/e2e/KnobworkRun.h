// One run of the real knobwork executable, as a shell script starts it:
// the given words as its arguments, standard input from /dev/null, and
// standard output and standard error each into a pipe that a thread of the
// test drains as the program writes. The test can read what came so far,
// wait for more, let the reader of standard output go away, and wait for
// the exit status. A run still going when the object goes is killed.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class KnobworkRun {
public:
    // Starts knobwork in dir (the test's own when empty) with DISPLAY as
    // the test has it.
    explicit KnobworkRun(const std::vector<std::string>& words, const std::string& dir = "");
    ~KnobworkRun();
    KnobworkRun(const KnobworkRun&) = delete;
    KnobworkRun& operator=(const KnobworkRun&) = delete;

    bool Started() const { return fPid > 0; }
    pid_t Pid() const { return fPid; }

    // What the program wrote so far.
    std::string Out();
    std::string Err();

    // Waits until standard output holds at least `size` bytes.
    bool WaitForOut(size_t size, double seconds = 20);

    // Closes the test's end of the standard output pipe, as a reader that
    // has gone away: the program's next write finds no reader.
    void CloseOut();

    // Waits for the program to end and for both pipes to be drained; false
    // when it is still running after the timeout.
    bool WaitForExit(double seconds = 20);
    bool Ended();
    // The exit status, or -1 while running, or 128 + the signal that ended it.
    int Status();

private:
    void drain();

    pid_t fPid = -1;
    int fOut = -1;
    int fErr = -1;
    std::atomic<bool> fCloseOut{false};
    std::atomic<bool> fOutClosed{false};
    std::atomic<bool> fDrained{false};
    std::mutex fMutex;
    std::string fOutText;
    std::string fErrText;
    int fStatus = -1;
    std::thread fReader;
};

} // namespace e2e

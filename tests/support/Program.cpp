#include "tests/support/Program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern char** environ;

namespace testsupport {

namespace {

// nobody and nogroup on Debian.
const uid_t kNobody = 65534;
const gid_t kNogroup = 65534;

// Says on standard error what failed, and tells the parent why on the
// report pipe (closed on exec, so silent when the exec succeeds).
void childFail(int reportFd, const char* what)
{
    // Only async-signal-safe calls between fork and exec.
    int error = errno;
    const char* reason = strerror(error);
    ssize_t ignored = write(STDERR_FILENO, what, strlen(what));
    ignored = write(STDERR_FILENO, ": ", 2);
    ignored = write(STDERR_FILENO, reason, strlen(reason));
    ignored = write(STDERR_FILENO, "\n", 1);
    ignored = write(reportFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

void closeAll(std::initializer_list<int> fds)
{
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
}

} // namespace

const char* knobworkPath()
{
    return KNOBWORK_EXE;
}

Launch withOwnDisplay(std::vector<std::string> words)
{
    Launch launch(std::move(words));
    launch.ownDisplay = true;
    return launch;
}

Program::Program(const Launch& launch)
{
    // Everything the child needs is built before the fork.
    std::vector<std::string> words;
    words.push_back(launch.name.empty() ? "knobwork" : launch.name);
    words.insert(words.end(), launch.words.begin(), launch.words.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::string executable = launch.executable.empty() ? KNOBWORK_EXE : launch.executable;
    std::string display = launch.display;
    if (launch.ownDisplay) {
        const char* own = getenv("DISPLAY");
        display = own ? own : "";
    }
    std::string displayVariable = "DISPLAY=" + display;
    // As nobody, LeakSanitizer might not reach its suppressions in the
    // build tree; leaks are looked for in every other run.
    std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; e++) {
        if (strncmp(*e, "DISPLAY=", 8) == 0)
            continue;
        if (launch.dropPrivileges && strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
            sanitizer = std::string(*e) + ":detect_leaks=0";
            continue;
        }
        env.push_back(*e);
    }
    if (launch.dropPrivileges)
        env.push_back(sanitizer.data());
    if (!display.empty())
        env.push_back(displayVariable.data());
    env.push_back(nullptr);

    // Every descriptor is close-on-exec, so that a child started by another
    // thread at the same time holds none of this child's pipes open.
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1}, inPipe[2] = {-1, -1};
    int wakePipe[2] = {-1, -1}, reportPipe[2] = {-1, -1};
    bool outIsPipe = launch.output == Output::Pipe || launch.output == Output::Broken
        || launch.output == Output::Stalled;
    auto giveUp = [&] {
        fOutcome.startError = errno;
        closeAll({outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1], wakePipe[0],
            wakePipe[1], reportPipe[0], reportPipe[1]});
    };
    if (pipe2(errPipe, O_CLOEXEC) != 0 || pipe2(wakePipe, O_CLOEXEC) != 0
        || pipe2(reportPipe, O_CLOEXEC) != 0) {
        giveUp();
        return;
    }
    if ((outIsPipe && pipe2(outPipe, O_CLOEXEC) != 0)
        || (launch.feedInput && pipe2(inPipe, O_CLOEXEC) != 0)) {
        giveUp();
        return;
    }
    // The usual 64 KB, whatever the machine's limits make of a new pipe.
    if (launch.output == Output::Stalled && fcntl(outPipe[1], F_SETPIPE_SZ, 65536) < 0) {
        giveUp();
        return;
    }
    if (launch.output == Output::Broken) {
        // Nobody will ever read: the first write at Done meets a broken pipe.
        close(outPipe[0]);
        outPipe[0] = -1;
    }

    pid_t pid = fork();
    if (pid == 0) {
        int report = reportPipe[1];
        // No controlling terminal, as a script's child under cron has none:
        // whatever terminal ran the tests, the panel never takes it.
        setsid();
        // The test runner may ignore or block signals; a script's child
        // starts with the defaults.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
            signal(number, SIG_DFL);

        if (launch.closeInput) {
            close(STDIN_FILENO);
        } else {
            int in = launch.feedInput ? inPipe[0] : open("/dev/null", O_RDONLY);
            if (in < 0 || dup2(in, STDIN_FILENO) < 0)
                childFail(report, "stdin");
        }
        switch (launch.output) {
            case Output::Pipe:
            case Output::Broken:
            case Output::Stalled:
                if (dup2(outPipe[1], STDOUT_FILENO) < 0)
                    childFail(report, "stdout");
                break;
            case Output::Closed:
                close(STDOUT_FILENO);
                break;
            case Output::Full: {
                int full = open("/dev/full", O_WRONLY);
                if (full < 0 || dup2(full, STDOUT_FILENO) < 0)
                    childFail(report, "/dev/full");
                break;
            }
            case Output::File: {
                int file = open(launch.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (file < 0 || dup2(file, STDOUT_FILENO) < 0)
                    childFail(report, launch.outputFile.c_str());
                break;
            }
        }
        if (dup2(errPipe[1], STDERR_FILENO) < 0)
            childFail(report, "stderr");
        if (!launch.dir.empty() && chdir(launch.dir.c_str()) != 0)
            childFail(report, "chdir");
        if (launch.dropPrivileges
            && (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0))
            childFail(report, "dropping privileges");
        execve(executable.c_str(), argv.data(), env.data());
        childFail(report, "exec");
    }
    if (pid < 0) {
        giveUp();
        return;
    }

    closeAll({errPipe[1], outPipe[1], inPipe[0], reportPipe[1]});
    // The report pipe closes at the exec, or carries the child's errno when
    // it never got there.
    int childError = 0;
    ssize_t reported;
    while ((reported = read(reportPipe[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    close(reportPipe[0]);
    if (reported == ssize_t(sizeof childError)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        fOutcome.startError = childError;
        closeAll({errPipe[0], outPipe[0], inPipe[1], wakePipe[0], wakePipe[1]});
        return;
    }
    fPid = pid;
    fWakeRead = wakePipe[0];
    fWakeWrite = wakePipe[1];

    if (launch.feedInput) {
        int fd = inPipe[1];
        std::string input = launch.input;
        fFeeder = std::thread([fd, input] {
            // The program may stop reading (or end) early: that is no fault
            // of the feeder, which then just stops.
            signal(SIGPIPE, SIG_IGN);
            size_t sent = 0;
            while (sent < input.size()) {
                ssize_t count = write(fd, input.data() + sent, input.size() - sent);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count <= 0)
                    break;
                sent += size_t(count);
            }
            close(fd);
        });
    }
    if (launch.output == Output::Stalled) {
        fStalledFd = outPipe[0];
        outPipe[0] = -1;
    }
    fCollector = std::thread(&Program::collect, this, outPipe[0], errPipe[0]);
}

Program::~Program()
{
    if (Started() && !Ended())
        Wait(0);
    if (fCollector.joinable())
        fCollector.join();
    if (fFeeder.joinable())
        fFeeder.join();
    closeAll({fStalledFd, fWakeRead, fWakeWrite});
}

void Program::collect(int outFd, int errFd)
{
    // Both pipes are drained together, so a program that fills one never
    // waits for the other; the wake pipe brings a request to close the
    // reading end of standard output.
    pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {fWakeRead, POLLIN, 0}};
    std::string* sinks[2] = {&fOutcome.out, &fOutcome.err};
    int open = (outFd >= 0) + (errFd >= 0);
    while (open > 0) {
        int ready = poll(fds, 3, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            break;
        if (fds[2].revents != 0) {
            char ignored[16];
            if (read(fWakeRead, ignored, sizeof ignored) < 0 && errno == EINTR)
                continue;
            std::lock_guard<std::mutex> guard(fMutex);
            if (fCloseOut && fds[0].fd >= 0) {
                close(fds[0].fd);
                fds[0].fd = -1;
                open--;
            }
            fOutClosed = fCloseOut;
            fChanged.notify_all();
            continue;
        }
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[65536];
            ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count > 0) {
                std::lock_guard<std::mutex> guard(fMutex);
                sinks[i]->append(buffer, size_t(count));
                fChanged.notify_all();
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                open--;
            }
        }
    }
    closeAll({fds[0].fd, fds[1].fd});
    int status = 0;
    while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {}
    // The program has ended: the rest of a stalled pipe is there to take.
    std::string stalled;
    char buffer[65536];
    while (fStalledFd >= 0) {
        ssize_t count = read(fStalledFd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        stalled.append(buffer, size_t(count));
    }
    std::lock_guard<std::mutex> guard(fMutex);
    fOutcome.out += stalled;
    if (WIFEXITED(status))
        fOutcome.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        fOutcome.signal = WTERMSIG(status);
    fOutClosed = true;
    fDone = true;
    fChanged.notify_all();
}

// Turns true once the collector has reaped the program and stored its status, which can be a
// little after the process itself ended.
bool Program::Ended()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fDone;
}

const Outcome& Program::Wait(double seconds)
{
    if (!Started())
        return fOutcome;
    {
        std::unique_lock<std::mutex> guard(fMutex);
        if (!fChanged.wait_for(
                guard, std::chrono::duration<double>(seconds), [&] { return fDone; })) {
            fOutcome.hung = true;
            kill(fPid, SIGKILL);
        }
    }
    if (fCollector.joinable())
        fCollector.join();
    if (fFeeder.joinable())
        fFeeder.join();
    return fOutcome;
}

void Program::Signal(int number)
{
    std::lock_guard<std::mutex> guard(fMutex);
    // A reaped child's pid may already belong to another process, so nothing is sent once fDone is
    // set.
    if (!fDone)
        kill(fPid, number);
}

std::string Program::OutSoFar()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fOutcome.out;
}

std::string Program::ErrSoFar()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fOutcome.err;
}

bool Program::WaitForOut(size_t bytes, double seconds)
{
    std::unique_lock<std::mutex> guard(fMutex);
    fChanged.wait_for(guard, std::chrono::duration<double>(seconds),
        [&] { return fOutcome.out.size() >= bytes || fDone; });
    return fOutcome.out.size() >= bytes;
}

void Program::CloseOut()
{
    if (!Started())
        return;
    std::unique_lock<std::mutex> guard(fMutex);
    fCloseOut = true;
    char wake = 1;
    ssize_t ignored = write(fWakeWrite, &wake, 1);
    (void)ignored;
    // The collector closes it at once; the deadline only guards a fault.
    fChanged.wait_for(guard, std::chrono::seconds(20), [&] { return fOutClosed; });
}

size_t Program::StalledBytes() const
{
    int count = 0;
    // FIONREAD counts the waiting bytes without taking them, so asking does not let the stalled
    // program go on. Any other kind of output gives 0.
    if (fStalledFd < 0 || ioctl(fStalledFd, FIONREAD, &count) != 0)
        return 0;
    return size_t(count);
}

Outcome runToEnd(const Launch& launch, double seconds)
{
    Program run(launch);
    return run.Wait(seconds);
}

Outcome runFed(const std::string& executable, std::vector<std::string> words,
    const std::string& input, double seconds)
{
    Launch launch(std::move(words));
    launch.executable = executable;
    launch.name = executable;
    launch.feedInput = true;
    launch.input = input;
    return runToEnd(launch, seconds);
}

} // namespace testsupport

/*
 * Runs the executable as a child process and gathers what it writes while the test goes on. The
 * constructor connects two pipes, spawns the program and starts a thread in drain, which appends
 * to the two texts under fMutex; Out and Err copy them under the same lock. Ended collects the
 * exit status once, and WaitForExit also waits for the thread to finish reading. The destructor
 * kills a program still running, then joins the thread.
 */
#include "tests/e2e/KnobworkRun.h"

#include "tests/support/XDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace e2e {

KnobworkRun::KnobworkRun(const std::vector<std::string>& words, const std::string& dir)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("knobwork"));
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    // Close-on-exec leaves the child only the copies made by dup2, which do not carry the flag.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // The test's own signal dispositions are not the program's: it starts
    // with SIGPIPE at its default, as from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The set of default signals takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, KNOBWORK_EXE, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the pipes would never report end of file and drain would
    // not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    fOut = outPipe[0];
    fErr = errPipe[0];
    if (failed != 0) {
        close(fOut);
        close(fErr);
        fOut = fErr = -1;
        return;
    }
    fPid = pid;
    fReader = std::thread([this] { drain(); });
}

KnobworkRun::~KnobworkRun()
{
    if (fPid > 0 && !Ended()) {
        kill(fPid, SIGKILL);
        WaitForExit(20);
    }
    // Destroying a thread that is still joinable would terminate the test process.
    if (fReader.joinable())
        fReader.join();
}

void KnobworkRun::drain()
{
    pollfd fds[2] = {{fOut, POLLIN, 0}, {fErr, POLLIN, 0}};
    std::string* sinks[2] = {&fOutText, &fErrText};
    int open = 2;
    while (open > 0) {
        // The reading thread closes the pipe itself, so the descriptor cannot vanish or be reused
        // in the middle of its poll or read.
        if (fCloseOut && fds[0].fd >= 0) {
            close(fds[0].fd);
            // poll skips negative descriptors.
            fds[0].fd = -1;
            open--;
            fOutClosed = true;
            continue;
        }
        // A short poll, so that a request to close standard output is seen.
        int ready = poll(fds, 2, 20);
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2 && ready > 0; i++) {
            // A hang-up also sets revents, so the remaining bytes are read before read returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                std::lock_guard<std::mutex> guard(fMutex);
                sinks[i]->append(buffer, size_t(count));
            } else if (count == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                open--;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    fOutClosed = true;
    // Set last, when both texts are complete.
    fDrained = true;
}

std::string KnobworkRun::Out()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fOutText;
}

std::string KnobworkRun::Err()
{
    std::lock_guard<std::mutex> guard(fMutex);
    return fErrText;
}

bool KnobworkRun::WaitForOut(size_t size, double seconds)
{
    return testsupport::waitUntil([&] { return Out().size() >= size; }, seconds);
}

void KnobworkRun::CloseOut()
{
    fCloseOut = true;
    testsupport::waitUntil([&] { return fOutClosed.load(); }, 20);
}

bool KnobworkRun::Ended()
{
    if (fPid <= 0)
        return true;
    std::lock_guard<std::mutex> guard(fMutex);
    // The status can be collected only once; a second waitpid would fail. The lock keeps two
    // callers from both trying.
    if (fStatus >= 0)
        return true;
    int status = 0;
    if (waitpid(fPid, &status, WNOHANG) != fPid)
        return false;
    // A signal counts as in a shell: SIGKILL, number 9, gives 137.
    fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool KnobworkRun::WaitForExit(double seconds)
{
    // The exit alone is not enough, since the pipes may still hold unread output.
    return testsupport::waitUntil([&] { return Ended() && fDrained; }, seconds);
}

int KnobworkRun::Status()
{
    // Called before locking, because Ended takes the same non-recursive mutex.
    Ended();
    std::lock_guard<std::mutex> guard(fMutex);
    return fStatus;
}

} // namespace e2e

// The lines go out in writes of at most PIPE_BUF bytes, each holding whole
// lines where they fit, and each only once poll says standard output takes
// bytes. A pipe takes such a write all at once or not at all, so a reader
// at the other end sees a line either whole or not yet; the waits are where
// a termination signal finds the writer, between two lines.
//
// The signals are caught only while the lines are written: the handler
// notes the signal and wakes the writer through a pipe, since the signal
// may land on any thread of the process. The writer ends the process with
// the signal itself, with its default action back, once the line is whole.
#include "host/storage/StandardOutput.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
const int kSignalCount = int(sizeof kTerminationSignals / sizeof kTerminationSignals[0]);

// How long a line that a termination signal finds half written may wait
// for standard output to take more of it.
const int kGraceMilliseconds = 1000;

std::atomic<int> gFirstSignal{0};
std::atomic<int> gSignalsCaught{0};

// Made once and never closed: a handler still running on another thread
// after the writing has ended can always write to it.
std::once_flag gWakePipeMade;
int gWakeRead = -1;
int gWakeWrite = -1;

void onTermination(int number)
{
    const int savedErrno = errno;
    int none = 0;
    gFirstSignal.compare_exchange_strong(none, number);
    gSignalsCaught++;
    if (gWakeWrite >= 0) {
        const char byte = 0;
        ssize_t ignored = write(gWakeWrite, &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

void drainWakePipe()
{
    char bytes[64];
    while (gWakeRead >= 0 && read(gWakeRead, bytes, sizeof bytes) > 0) {}
}

// While it lives, a termination signal whose action is the default one
// (the end of the process) is only noted.
class SignalDeferral {
public:
    SignalDeferral()
    {
        std::call_once(gWakePipeMade, [] {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
                gWakeRead = ends[0];
                gWakeWrite = ends[1];
            }
        });
        drainWakePipe();
        gFirstSignal = 0;
        gSignalsCaught = 0;
        struct sigaction caught;
        memset(&caught, 0, sizeof caught);
        caught.sa_handler = onTermination;
        // No SA_RESTART: a write blocked on this thread returns, so that
        // the writer looks at the signal.
        sigemptyset(&caught.sa_mask);
        for (int number : kTerminationSignals)
            sigaddset(&caught.sa_mask, number);
        for (int i = 0; i < kSignalCount; i++) {
            fInstalled[i] = sigaction(kTerminationSignals[i], nullptr, &fSaved[i]) == 0
                && (fSaved[i].sa_flags & SA_SIGINFO) == 0 && fSaved[i].sa_handler == SIG_DFL
                && sigaction(kTerminationSignals[i], &caught, nullptr) == 0;
        }
    }

    ~SignalDeferral()
    {
        for (int i = 0; i < kSignalCount; i++) {
            if (fInstalled[i])
                sigaction(kTerminationSignals[i], &fSaved[i], nullptr);
        }
    }

    SignalDeferral(const SignalDeferral&) = delete;
    SignalDeferral& operator=(const SignalDeferral&) = delete;

private:
    struct sigaction fSaved[kSignalCount];
    bool fInstalled[kSignalCount];
};

// The next write: up to PIPE_BUF bytes, cut after the last line end in
// them unless they are the last bytes or hold no line end at all.
size_t chunkSize(const char* text, size_t done, size_t length)
{
    size_t size = std::min(length - done, size_t(PIPE_BUF));
    if (done + size < length) {
        const void* lineEnd = memrchr(text + done, '\n', size);
        if (lineEnd != nullptr)
            size = size_t(static_cast<const char*>(lineEnd) - (text + done)) + 1;
    }
    return size;
}

// The bytes of the last line that are written but not yet its end.
size_t cutLine(const char* text, size_t done)
{
    const void* lineEnd = memrchr(text, '\n', done);
    if (lineEnd == nullptr)
        return done;
    return done - (size_t(static_cast<const char*>(lineEnd) - text) + 1);
}

// Writes text from done on. Returns 0 or the errno of a failed write; a
// termination signal ends the writing early, with 0, at the next line
// start (or when standard output takes nothing for the grace).
int writeFrom(const char* text, size_t length, size_t& done)
{
    pollfd fds[2] = {{STDOUT_FILENO, POLLOUT, 0}, {gWakeRead, POLLIN, 0}};
    while (done < length) {
        const bool atLineStart = done == 0 || text[done - 1] == '\n';
        const int caught = gSignalsCaught;
        if (caught > 1 || (caught == 1 && atLineStart))
            return 0;
        int ready = poll(fds, 2, caught > 0 ? kGraceMilliseconds : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (ready == 0) {
            // Standard output took nothing for the whole grace: a reader
            // that has stopped reading keeps the process from ending no
            // longer.
            return 0;
        }
        if (fds[1].revents != 0) {
            drainWakePipe();
            continue;
        }
        // Ready, or in error (a closed descriptor, a reader gone): the
        // write tells which.
        ssize_t written = write(STDOUT_FILENO, text + done, chunkSize(text, done, length));
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return errno;
        }
        done += size_t(written);
    }
    return 0;
}

// After a failed write to a plain file, a cut line at the file's end is
// taken off again, and the file's offset moved back with it. Only bytes
// this process has just written are taken: the offset must be the end.
void takeBackCutLine(size_t cut)
{
    if (cut == 0)
        return;
    struct stat info;
    if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const off_t end = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (end < 0 || end != info.st_size || uint64_t(end) < cut)
        return;
    const off_t whole = end - off_t(cut);
    if (ftruncate(STDOUT_FILENO, whole) == 0)
        lseek(STDOUT_FILENO, whole, SEEK_SET);
}

} // namespace

int writeLines(const char* text, size_t length)
{
    // What the C library holds for standard output goes first, in order.
    if (fflush(stdout) != 0)
        return errno;
    size_t done = 0;
    int error;
    {
        SignalDeferral deferral;
        error = writeFrom(text, length, done);
    }
    // Also a signal that came with the last write, or with a failed one,
    // ends the process now.
    if (gFirstSignal != 0)
        endBySignal(gFirstSignal);
    if (error != 0 && error != EPIPE)
        takeBackCutLine(cutLine(text, done));
    return error;
}

void reserveStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        int placeholder = open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != fd) {
            dup2(placeholder, fd);
            close(placeholder);
        }
    }
}

// Only calls that are safe in a signal handler.
void endBySignal(int number)
{
    struct sigaction standard;
    memset(&standard, 0, sizeof standard);
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(number, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(128 + number);
}

#include "host/tty/Signals.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iterator>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

namespace host::tty::signals {

namespace {

const int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT};
const int kTerminalOnes[] = {SIGWINCH, SIGTSTP, SIGCONT};
const int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS};

int signalFd = -1;
sigset_t takenSet;
struct Saved {
    int signal;
    struct sigaction action;
};
std::vector<Saved> saved;

// The fault's rescue: written before the handler is installed, read only
// by it.
struct Rescue {
    volatile sig_atomic_t fd = -1;
    termios modes;
    char leave[256];
    size_t leaveLength = 0;
};
Rescue rescue;
struct sigaction faultActions[std::size(kFaults)];
bool rescuing = false;

bool endsByDefault(int signal)
{
    return std::find(std::begin(kEnding), std::end(kEnding), signal) != std::end(kEnding)
        || (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

// Only calls that are safe in a signal handler.
void onFault(int number)
{
    int fd = rescue.fd;
    rescue.fd = -1;
    if (fd >= 0) {
        ssize_t written = write(fd, rescue.leave, rescue.leaveLength);
        (void)written;
        tcsetattr(fd, TCSANOW, &rescue.modes);
    }
    for (size_t i = 0; i < std::size(kFaults); i++) {
        if (kFaults[i] == number)
            sigaction(number, &faultActions[i], nullptr);
    }
    // Goes on when the handler returns: a fault of the code comes again
    // at once, one sent by kill is pending.
    raise(number);
}

} // namespace

void take()
{
    if (signalFd >= 0)
        return;
    sigemptyset(&takenSet);
    std::vector<int> candidates(std::begin(kEnding), std::end(kEnding));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; signal++)
        candidates.push_back(signal);
    candidates.insert(candidates.end(), std::begin(kTerminalOnes), std::end(kTerminalOnes));
    for (int signal : candidates) {
        struct sigaction action;
        if (sigaction(signal, nullptr, &action) != 0)
            continue;
        // Blocked, an ignored signal would be kept for the descriptor.
        if (action.sa_handler == SIG_IGN && endsByDefault(signal))
            continue;
        saved.push_back(Saved{signal, action});
        sigaddset(&takenSet, signal);
    }
    pthread_sigmask(SIG_BLOCK, &takenSet, nullptr);
    signalFd = signalfd(-1, &takenSet, SFD_NONBLOCK | SFD_CLOEXEC);
}

int descriptor()
{
    return signalFd;
}

void hold(bool hold)
{
    if (signalFd >= 0)
        pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &takenSet, nullptr);
}

void giveBack()
{
    if (signalFd < 0)
        return;
    for (const Saved& one : saved)
        sigaction(one.signal, &one.action, nullptr);
    pthread_sigmask(SIG_UNBLOCK, &takenSet, nullptr);
}

bool ends(int signal)
{
    return endsByDefault(signal);
}

void rescueOnFault(int fd, const termios& modes, const std::string& leave)
{
    noRescue();
    rescue.modes = modes;
    rescue.leaveLength = std::min(leave.size(), sizeof rescue.leave);
    memcpy(rescue.leave, leave.data(), rescue.leaveLength);
    rescue.fd = fd;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onFault;
    sigemptyset(&action.sa_mask);
    // On the alternate stack where there is one (a sanitizer sets one up),
    // so that an overflowed stack is rescued too.
    action.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < std::size(kFaults); i++)
        sigaction(kFaults[i], &action, &faultActions[i]);
    rescuing = true;
}

void noRescue()
{
    rescue.fd = -1;
    if (!rescuing)
        return;
    for (size_t i = 0; i < std::size(kFaults); i++)
        sigaction(kFaults[i], &faultActions[i], nullptr);
    rescuing = false;
}

} // namespace host::tty::signals

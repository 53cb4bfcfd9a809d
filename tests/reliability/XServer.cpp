/*
 * Runs a private Xvfb, and on request openbox inside it, as child processes of the test. The
 * constructor learns the display number through a pipe, and an empty fDisplay afterwards means
 * that no server answered. StartWindowManager depends on that name, so it fails at once without
 * one. Both children are started by spawn and reaped by stop, which share the rule that a pid of
 * -1 means nothing is running.
 */
#include "tests/reliability/XServer.h"

#include "tests/support/XDriver.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace reliability {

namespace {

pid_t spawn(const char* const argv[], const std::string& display, int keepFd)
{
    // Built before the fork: the child only calls what is safe there.
    std::string variable = "DISPLAY=" + display;
    std::vector<char*> env;
    // The eight characters compared include the '=', so a variable such as DISPLAY_X is kept.
    for (char** e = environ; *e != nullptr; e++)
        if (strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    if (!display.empty())
        env.push_back(variable.data());
    env.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (keepFd >= 0)
            dup2(keepFd, 9);
        execvpe(argv[0], const_cast<char* const*>(argv), env.data());
        // Reached when the exec fails; _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    return pid;
}

void stop(pid_t& pid, int number)
{
    // kill would take 0 or -1 as a whole group of processes, not one child.
    if (pid <= 0)
        return;
    kill(pid, number);
    int status;
    waitpid(pid, &status, 0);
    // Makes a second stop do nothing, as when the destructor follows Kill.
    pid = -1;
}

} // namespace

XServer::XServer(const std::string& screen)
{
    const std::string depth = screen + "x24";
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    // -displayfd: the server picks a free display and writes its number.
    const char* const argv[] = {"Xvfb", "-displayfd", "9", "-screen", "0", depth.c_str(),
        "-nolisten", "tcp", "-noreset", nullptr};
    fServer = spawn(argv, "", numberPipe[1]);
    // With this copy open, a server that dies early would never give end of file, and the loop
    // would sit out its timeout.
    close(numberPipe[1]);
    std::string number;
    pollfd ready = {numberPipe[0], POLLIN, 0};
    while (poll(&ready, 1, 30000) > 0) {
        char c;
        if (read(numberPipe[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(numberPipe[0]);
    // The bytes "99\n" give ":99"; end of file before any digit leaves the name empty.
    if (!number.empty())
        fDisplay = ":" + number;
}

XServer::~XServer()
{
    // The manager goes first, while the server it is connected to still runs.
    stop(fManager, SIGTERM);
    stop(fServer, SIGTERM);
}

bool XServer::StartWindowManager()
{
    if (fDisplay.empty())
        return false;
    const char* const argv[] = {"openbox", "--sm-disable", nullptr};
    fManager = spawn(argv, fDisplay, -1);
    // A manager announces itself on the root before it has finished
    // starting: only a window of our own that it takes (and marks with
    // WM_STATE) shows that it manages new windows.
    ::Display* display = XOpenDisplay(fDisplay.c_str());
    if (display == nullptr)
        return false;
    Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 20, 20, 0, 0, 0);
    XMapWindow(display, probe);
    XFlush(display);
    Atom state = XInternAtom(display, "WM_STATE", False);
    bool managed = testsupport::waitUntil(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // A property not yet set also returns Success, but with type None, so the type
            // decides.
            bool found = XGetWindowProperty(display, probe, state, 0, 2, False, state, &type,
                             &format, &count, &after, &data)
                    == Success
                && type == state;
            if (data)
                XFree(data);
            return found;
        },
        30);
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return managed && runWithDisplay(fDisplay, "wmctrl -m >/dev/null 2>&1") == 0;
}

void XServer::Kill()
{
    stop(fServer, SIGKILL);
}

int runWithDisplay(const std::string& display, const std::string& command)
{
    std::string line = "DISPLAY='" + display + "' " + command;
    int status = system(line.c_str());
    // An exit status of 3 comes back as 3; a shell ended by a signal, or never started, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace reliability

/*
 * Runs one program to its end and returns what it wrote and how it ended. The argument and
 * environment arrays and the two pipes are made first, then the child is started, a poll loop
 * gathers its output until both pipes reach end of file or the deadline passes, and the exit
 * status is fetched last. A failure to make a pipe or to start the child returns early with the
 * error number and the pipes closed.
 */
#include "tests/support/ProcessRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

extern char** environ;

ProcessRun runWithoutDisplay(
    const char* path, const std::vector<std::string>& argv, const char* dir, int timeoutSeconds)
{
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    // The pointers borrow from argv, which outlives the spawn, and the null marks the end of the
    // array for the child.
    args.push_back(nullptr);

    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; e++)
        if (strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    env.push_back(nullptr);

    ProcessRun run;
    // Close-on-exec, so that a child started by another thread at the same
    // time does not hold this child's pipes open.
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (dir != nullptr)
        posix_spawn_file_actions_addchdir_np(&actions, dir);
    // A session of its own: no controlling terminal, as under cron or a
    // service, whatever terminal the tests themselves were started from.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid;
    // posix_spawn returns its error number instead of setting errno, so the result is kept across
    // the cleanup calls below.
    int spawned = posix_spawn(&pid, path, &actions, &attributes, args.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the write ends must go before reading, or the pipes would never reach
    // end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        run.startError = spawned;
        return run;
    }

    // Both pipes are drained together, so a child that fills one never
    // waits for the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int open = 2;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                        .count();
        // The time left is worked out afresh each round, so neither steady output nor an
        // interrupted poll extends the deadline; once it has passed, 0 stands for a timeout.
        int ready = left > 0 ? poll(fds, 2, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            run.stopped = true;
            kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof(buffer));
            if (count > 0) {
                sinks[i]->append(buffer, size_t(count));
            } else if (count == 0 || errno != EINTR) {
                // poll skips negative descriptors, so a finished stream drops out while outPipe
                // and errPipe keep the number to close.
                fds[i].fd = -1;
                open--;
            }
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    // This also reaps a child killed above, whose result then has signal 9 and status still -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

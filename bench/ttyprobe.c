/*
 * ttyprobe: starts one program on a pseudo-terminal of its own and measures
 * how soon its whole screen is drawn there.
 *
 *   ttyprobe [options] -- PROGRAM [ARGS...]
 *
 * It prints one line of key=value pairs on standard output:
 *   drawn_ms  time from the program's exec to the last byte of its first
 *             full drawing: the output that follows the exec until the
 *             --until text has come and then nothing more for --settle-ms
 *   exit_ms   time from the key (written to the terminal once drawn) to the
 *             program's exit
 *   rss_kb    the program's peak resident set (wait4's ru_maxrss)
 *   status    the exit status, or 128 + the signal that ended it
 *   bytes     how many bytes the first drawing took
 *
 * The program's controlling terminal is the pseudo-terminal (80 x 24 unless
 * --size says otherwise), with TERM as given; its standard output goes to
 * --out (or the descriptor of --out-fd does) and its standard error to
 * /dev/null unless --out-fd names it, so only the drawing reaches the
 * terminal. The child waits on a pipe until the probe is ready, then the
 * probe takes the time (CLOCK_MONOTONIC) and the child execs.
 *
 * Options:
 *   --out FILE      the program's standard output (default /dev/null)
 *   --out-fd N      put FILE on descriptor N instead, and leave standard
 *                   input and output on the terminal (for programs that
 *                   draw on standard output, read keys from standard input
 *                   and write the answers elsewhere, as dialog does)
 *   --term NAME     TERM for the program (default xterm-256color)
 *   --size COLSxROWS
 *   --until TEXT    text whose arrival marks the drawing as under way
 *                   (default DONE)
 *   --key TEXT      what to type once drawn (default a carriage return)
 *   --settle-ms MS  quiet time that ends the drawing (default 60)
 *   --timeout MS    give up after MS in any one wait (default 30000): the
 *                   program is killed and the probe exits with status 3
 *
 * Exit status: 0 when measured; 2 for a usage error; 3 when a wait timed out
 * or the program ended before it drew.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#define PROBE_NAME "ttyprobe"
#include "probe-support.h"

static void usage(void)
{
    fprintf(stderr,
        "usage: ttyprobe [--out FILE] [--out-fd N] [--term NAME] [--size COLSxROWS] [--until "
        "TEXT]\n"
        "                [--key TEXT] [--settle-ms MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
    exit(2);
}

int main(int argc, char** argv)
{
    const char* out = "/dev/null";
    const char* term = "xterm-256color";
    const char* until = "DONE";
    const char* key = "\r";
    int columns = 80, rows = 24;
    int outFd = STDOUT_FILENO;
    double settle = 60, timeout = 30000;
    int i = 1;
    for (; i < argc; i++) {
        if (strcmp(argv[i], "--") == 0) {
            i++;
            break;
        }
        if (i + 1 >= argc)
            usage();
        if (strcmp(argv[i], "--out") == 0)
            out = argv[++i];
        else if (strcmp(argv[i], "--out-fd") == 0) {
            outFd = atoi(argv[++i]);
            if (outFd < 1)
                usage();
        } else if (strcmp(argv[i], "--term") == 0)
            term = argv[++i];
        else if (strcmp(argv[i], "--size") == 0) {
            if (sscanf(argv[++i], "%dx%d", &columns, &rows) != 2)
                usage();
        } else if (strcmp(argv[i], "--until") == 0)
            until = argv[++i];
        else if (strcmp(argv[i], "--key") == 0)
            key = argv[++i];
        else if (strcmp(argv[i], "--settle-ms") == 0)
            settle = atof(argv[++i]);
        else if (strcmp(argv[i], "--timeout") == 0)
            timeout = atof(argv[++i]);
        else
            usage();
    }
    if (i >= argc)
        usage();

    int sync[2];
    if (pipe2(sync, O_CLOEXEC) != 0)
        fail("no pipe");
    struct winsize size = {(unsigned short)rows, (unsigned short)columns, 0, 0};
    int master = -1;
    child = forkpty(&master, NULL, NULL, &size);
    if (child < 0)
        fail("no pseudo-terminal");
    if (child == 0) {
        // The go-ahead first: --out-fd may name the pipe's own descriptor.
        char go;
        close(sync[1]);
        if (read(sync[0], &go, 1) != 1)
            _exit(127);
        int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        if (fd < 0 || null < 0)
            _exit(127);
        // Standard input and output stay on the terminal when the answers
        // go elsewhere: such programs read the keys there too.
        if (outFd == STDOUT_FILENO)
            dup2(null, STDIN_FILENO);
        dup2(null, STDERR_FILENO);
        dup2(fd, outFd);
        setenv("TERM", term, 1);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    close(sync[0]);
    int pidfd = (int)syscall(SYS_pidfd_open, child, 0);
    if (pidfd < 0)
        fail("no pidfd");

    double start = nowMs();
    if (write(sync[1], "g", 1) != 1)
        fail("the child did not start");
    close(sync[1]);

    // The first drawing: everything until the text has come and the
    // output has then paused for the settle time.
    char* seen = calloc(1, 1);
    size_t seenLength = 0;
    double last = start;
    int arrived = 0;
    for (;;) {
        double now = nowMs();
        if (now - start > timeout)
            fail("timed out waiting for the drawing");
        double wait = arrived ? settle - (now - last) : timeout - (now - start);
        if (arrived && wait <= 0)
            break;
        struct pollfd fds[2] = {{master, POLLIN, 0}, {pidfd, POLLIN, 0}};
        int ready = poll(fds, 2, (int)(wait < 1 ? 1 : wait));
        if (ready < 0 && errno == EINTR)
            continue;
        if (fds[1].revents && !(fds[0].revents & POLLIN))
            fail("the program ended before it drew");
        if (fds[0].revents & POLLIN) {
            char buffer[65536];
            ssize_t count = read(master, buffer, sizeof buffer);
            if (count <= 0)
                fail("the terminal closed before the drawing");
            last = nowMs();
            seen = realloc(seen, seenLength + (size_t)count + 1);
            memcpy(seen + seenLength, buffer, (size_t)count);
            seenLength += (size_t)count;
            seen[seenLength] = '\0';
            if (!arrived && memmem(seen, seenLength, until, strlen(until)))
                arrived = 1;
        }
    }
    double drawn = last - start;

    double pressed = nowMs();
    if (write(master, key, strlen(key)) < 0)
        fail("cannot type");
    for (;;) {
        struct pollfd fds[2] = {{master, POLLIN, 0}, {pidfd, POLLIN, 0}};
        if (nowMs() - pressed > timeout)
            fail("timed out waiting for the exit");
        if (poll(fds, 2, 1000) < 0 && errno != EINTR)
            fail("poll failed");
        if (fds[1].revents)
            break;
        if (fds[0].revents & POLLIN) {
            char buffer[65536];
            if (read(master, buffer, sizeof buffer) <= 0) {
                // The slave side closed with the program: wait for its end.
                struct pollfd end = {pidfd, POLLIN, 0};
                poll(&end, 1, (int)timeout);
                break;
            }
        }
    }
    double exited = nowMs() - pressed;
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0)
        fail("wait4 failed");
    int code = exitCode(status);
    printf("drawn_ms=%.3f exit_ms=%.3f rss_kb=%ld status=%d bytes=%zu\n", drawn, exited,
        usage.ru_maxrss, code, seenLength);
    free(seen);
    return 0;
}

/*
 * What the benchmark's probes (probe.c, ttyprobe.c) share: their clock, the
 * program they measure and giving up on it, and how its end is reported.
 * Each probe is one file built on its own; it defines PROBE_NAME, the name
 * its messages start with, before it includes this.
 */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* CLOCK_MONOTONIC, in ms: every time a probe reports comes from it. */
static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* The program measured, once forked. */
static pid_t child = -1;

/* Says why on standard error, kills the program and exits with status 3. */
static void fail(const char* what)
{
    fprintf(stderr, PROBE_NAME ": %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    exit(3);
}

/* The program's exit status, or 128 + the signal that ended it. */
static int exitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

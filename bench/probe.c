/*
 * probe: starts one program under the current X display and measures it.
 *
 *   probe [options] -- PROGRAM [ARGS...]
 *
 * It prints one line of key=value pairs on standard output:
 *   map_ms   time from the program's exec to the MapNotify of its first
 *            top-level window (not override-redirect): under a window
 *            manager, the manager's frame around it, which shows it; -1
 *            with --no-window
 *   content_ms  time from exec to the moment the window's pixels became
 *            final: the first frame after which they no longer change until
 *            the program has settled; -1 with --no-window
 *   frames   how many different frames the window showed from its map until
 *            it settled (the server's background counts as one when it was
 *            seen); 0 with --no-window
 *   first_final  1 when the first frame seen after the map already was the
 *            final one (no blank or partial window was ever seen), else 0
 *   idle_ms  time from exec to the end of the program's first busy spell after
 *            the map (its first paint done, its loop waiting), to within the
 *            2 ms of a poll; -1 with --no-window
 *   exit_ms  time from the click or key (or, with --no-window, from exec) to
 *            the program's exit; -1 with --kill
 *   rss_kb   the program's peak resident set (wait4's ru_maxrss)
 *   status   the exit status, or 128 + the signal that ended it
 *   win      the program's window's geometry, WxH+X+Y (root coordinates)
 *
 * Under a reparenting window manager (--managed) the window mapped on the
 * root is the manager's frame; the program's own window is the one inside
 * it: the one the manager took into that frame (its ReparentNotify), else
 * the one inside that carries WM_STATE (as xprop finds it). Its pixels are the ones watched, so
 * that the manager's title bar, drawn again when it gives the focus, does
 * not count, and clicks are placed in it.
 *
 * The window's pixels are watched with the DAMAGE extension: a damage
 * object is made on the window when its MapNotify arrives, the frame at that
 * moment is read at once (XGetImage), and after every damage report the
 * damage is cleared and the window read again, so every change to the pixels
 * is seen by a later read. Each read is checksummed; a frame is timed when
 * its read has come back, so a time is never earlier than the pixels were.
 * Before the program starts, the pointer is put in the screen's bottom-right
 * corner, away from where windows appear: no window starts under the
 * pointer (which, without a window manager, would give it the keyboard and a
 * blinking text cursor, or a hover highlight).
 *
 * Every time comes from CLOCK_MONOTONIC. The program is forked before the
 * display is opened and waits on a pipe until the probe has selected
 * SubstructureNotify on the root window: so no map can be missed, and the
 * peak RSS that the kernel carries over from the forked child is that of a
 * process that has not yet touched Xlib.
 *
 * Options:
 *   --out FILE      the program's standard output (default /dev/null)
 *   --timeout MS    give up after MS in any one wait (default 30000): the
 *                   program is killed and the probe exits with status 3
 *   --no-window     do not wait for a window: run the program to its exit
 *   --click X,Y     once the program has settled after the map, click button 1
 *                   at X,Y in the window: a negative number counts from the
 *                   right or bottom edge (-1 is the last pixel)
 *   --key KEYSYM    instead of a click, press and release that key with the
 *                   pointer at the window's centre
 *   --kill          once settled, end the program with SIGTERM
 *   --hold MS       wait MS after settling, before the click, key or kill
 *                   (for a screenshot)
 *   --settle-ms MS  quiet time that counts as settled (default 60): no thread
 *                   of the program has run for that long
 *   --pixels        watch the window's pixels (content_ms, frames and
 *                   first_final; otherwise they are -1, 0 and 0)
 *   --managed       a window manager runs: watch and click the program's
 *                   window inside the frame that the manager maps
 *   --cpu N         run the probe itself on CPU N only
 *   --child-cpus L  run the program on the CPUs of the list L only ("0-11",
 *                   "0,2,4-6"): the probe and the X server are kept off
 *                   them (see bench/README.md)
 *   --preload LIB   run the program with LD_PRELOAD=LIB and with its exec time
 *                   in BENCH_EXEC_MS (CLOCK_MONOTONIC, ms), for phases.c
 *
 * Exit status: 0 when measured; 2 for a usage error; 3 when a wait timed out
 * or the program ended before its window mapped.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define PROBE_NAME "probe"
#include "probe-support.h"

static void usage(void)
{
    fprintf(stderr,
        "usage: probe [--out FILE] [--timeout MS] [--no-window] [--click X,Y | --key KEYSYM | "
        "--kill]\n"
        "             [--hold MS] [--settle-ms MS] [--pixels] [--managed] [--cpu N]\n"
        "             [--child-cpus LIST] [--preload LIB]\n"
        "             -- PROGRAM [ARGS...]\n");
    exit(2);
}

/* Sum of the CPU time of every thread of pid, in ns; -1 once it is gone. */
static long long cpuTimeNs(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* dir = opendir(path);
    if (!dir)
        return -1;
    long long sum = 0;
    struct dirent* d;
    while ((d = readdir(dir))) {
        if (d->d_name[0] == '.')
            continue;
        char file[320];
        snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, d->d_name);
        FILE* f = fopen(file, "r");
        if (!f)
            continue;
        long long ns = 0;
        if (fscanf(f, "%lld", &ns) == 1)
            sum += ns;
        fclose(f);
    }
    closedir(dir);
    return sum;
}

/* "0-3,8" into a CPU set; 0 when the list does not read. */
static int parseCpus(const char* list, cpu_set_t* set)
{
    CPU_ZERO(set);
    const char* p = list;
    while (*p) {
        char* end;
        long first = strtol(p, &end, 10), last = first;
        if (end == p || first < 0 || first >= CPU_SETSIZE)
            return 0;
        p = end;
        if (*p == '-') {
            last = strtol(p + 1, &end, 10);
            if (end == p + 1 || last < first || last >= CPU_SETSIZE)
                return 0;
            p = end;
        }
        for (long c = first; c <= last; c++)
            CPU_SET((int)c, set);
        if (*p == ',')
            p++;
        else if (*p)
            return 0;
    }
    return CPU_COUNT(set) > 0;
}

/* The program's window may go away under us (a crash, a quick exit); a read
 * of it then fails and counts as no frame. */
static int xErrors = 0;
static int ignoreXError(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    xErrors++;
    return 0;
}

/* The program's own window in what was mapped on the root: the window
 * itself without a window manager, else the one inside the manager's frame
 * that carries WM_STATE; the mapped window when none does. */
static Window findClient(Display* dpy, Window win, Atom wmState, int depth)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(
            dpy, win, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data)
            == Success
        && type != None) {
        if (data)
            XFree(data);
        return win;
    }
    if (data)
        XFree(data);
    if (depth > 4)
        return 0;
    Window root, parent, *children = NULL;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, win, &root, &parent, &children, &n)) {
        for (unsigned k = 0; k < n && !found; k++)
            found = findClient(dpy, children[k], wmState, depth + 1);
        if (children)
            XFree(children);
    }
    return found;
}

/* ------------------------------------------------------------ the frames */

enum { MAX_FRAMES = 4096 };
static struct {
    double at; /* when the read came back */
    unsigned long long sum;
} frames[MAX_FRAMES];
static int frameCount = 0;
static int damageEvent = -1; /* the DAMAGE extension's first event code */
static Damage damage = 0;

/* FNV-1a over the pixel values (the bits a visual shows; the padding byte
 * of 32-bit pixels is not part of the picture). */
static unsigned long long checksum(XImage* image)
{
    unsigned long long h = 1469598103934665603ULL;
    if (image->bits_per_pixel == 32 && image->depth == 24) {
        for (int y = 0; y < image->height; y++) {
            const unsigned char* row
                = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
            for (int x = 0; x < image->width; x++) {
                unsigned v;
                memcpy(&v, row + 4 * x, 4);
                h = (h ^ (v & 0xffffff)) * 1099511628211ULL;
            }
        }
        return h;
    }
    for (int y = 0; y < image->height; y++) {
        for (int x = 0; x < image->width; x++) {
            unsigned long v = XGetPixel(image, x, y);
            for (int b = 0; b < 4; b++) {
                h ^= (v >> (8 * b)) & 0xff;
                h *= 1099511628211ULL;
            }
        }
    }
    return h;
}

/* Reads the window as it is now; adds a frame when it differs from the last
 * one. Returns 0 when the window could not be read. */
static int readFrame(Display* dpy, Window win)
{
    int before = xErrors;
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    if (!XGetGeometry(dpy, win, &root, &x, &y, &width, &height, &border, &depth)
        || xErrors != before)
        return 0;
    /* A window that is not viewable, or not all on the screen, is refused. */
    XImage* image = XGetImage(dpy, win, 0, 0, width, height, AllPlanes, ZPixmap);
    double at = nowMs();
    if (!image)
        return 0;
    unsigned long long sum = checksum(image);
    XDestroyImage(image);
    if (frameCount > 0 && frames[frameCount - 1].sum == sum)
        return 1;
    if (frameCount < MAX_FRAMES) {
        frames[frameCount].at = at;
        frames[frameCount].sum = sum;
        frameCount++;
    } else {
        frames[MAX_FRAMES - 1].at = at; /* only the last change matters then */
        frames[MAX_FRAMES - 1].sum = sum;
    }
    return 1;
}

/* Serves the damage reports that have arrived: one read for all of them. */
static void serveDamage(Display* dpy, Window win)
{
    int damaged = 0;
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (damage && ev.type == damageEvent + XDamageNotify)
            damaged = 1;
    }
    if (damaged) {
        XDamageSubtract(dpy, damage, None, None);
        readFrame(dpy, win);
    }
}

/* Starts watching the window's pixels: its first frame is read at once.
 * (The extension was looked up before the program started.) */
static void watchWindow(Display* dpy, Window win)
{
    if (damageEvent < 0)
        return;
    damage = XDamageCreate(dpy, win, XDamageReportNonEmpty);
    readFrame(dpy, win);
}

static void sleepMs(double ms)
{
    struct timespec ts = {(time_t)(ms / 1e3), (long)((ms - (time_t)(ms / 1e3) * 1e3) * 1e6)};
    nanosleep(&ts, NULL);
}

/* Waits until no thread of the program has used the CPU for settleMs, and
 * returns when it was last seen running (to within the 2 ms of a poll). */
static double waitSettled(pid_t pid, double settleMs, double timeoutMs, Display* dpy, Window win)
{
    double start = nowMs();
    long long last = cpuTimeNs(pid);
    double quietSince = nowMs();
    while (nowMs() - quietSince < settleMs) {
        if (nowMs() - start > timeoutMs)
            fail("the program never settled");
        if (dpy && damage) {
            /* Damage reports arrive meanwhile: read the window at each. */
            struct pollfd pf = {ConnectionNumber(dpy), POLLIN, 0};
            double until = nowMs() + 2;
            do {
                serveDamage(dpy, win);
                double left = until - nowMs();
                if (left <= 0)
                    break;
                if (poll(&pf, 1, (int)(left + 0.999)) <= 0)
                    break;
            } while (nowMs() < until);
        } else {
            sleepMs(2);
        }
        long long t = cpuTimeNs(pid);
        if (t < 0)
            return quietSince; /* gone: the exit wait below reports it */
        if (t != last) {
            last = t;
            quietSince = nowMs();
        }
    }
    return quietSince;
}

int main(int argc, char** argv)
{
    const char* out = "/dev/null";
    double timeoutMs = 30000, settleMs = 60, holdMs = 0;
    int noWindow = 0, doKill = 0, doClick = 0, watch = 0, managed = 0;
    int clickX = 0, clickY = 0;
    const char* key = NULL;
    const char* preload = NULL;
    const char* childCpus = NULL;
    int probeCpu = -1;
    int i = 1;
    for (; i < argc; i++) {
        const char* a = argv[i];
        if (!strcmp(a, "--")) {
            i++;
            break;
        }
        if (i + 1 >= argc && strcmp(a, "--no-window") && strcmp(a, "--kill")
            && strcmp(a, "--pixels") && strcmp(a, "--managed"))
            usage();
        if (!strcmp(a, "--out"))
            out = argv[++i];
        else if (!strcmp(a, "--timeout"))
            timeoutMs = atof(argv[++i]);
        else if (!strcmp(a, "--settle-ms"))
            settleMs = atof(argv[++i]);
        else if (!strcmp(a, "--hold"))
            holdMs = atof(argv[++i]);
        else if (!strcmp(a, "--no-window"))
            noWindow = 1;
        else if (!strcmp(a, "--pixels"))
            watch = 1;
        else if (!strcmp(a, "--managed"))
            managed = 1;
        else if (!strcmp(a, "--kill"))
            doKill = 1;
        else if (!strcmp(a, "--key"))
            key = argv[++i];
        else if (!strcmp(a, "--preload"))
            preload = argv[++i];
        else if (!strcmp(a, "--cpu"))
            probeCpu = atoi(argv[++i]);
        else if (!strcmp(a, "--child-cpus"))
            childCpus = argv[++i];
        else if (!strcmp(a, "--click")) {
            if (sscanf(argv[++i], "%d,%d", &clickX, &clickY) != 2)
                usage();
            doClick = 1;
        } else
            usage();
    }
    if (i >= argc || doClick + doKill + (key != NULL) > 1)
        usage();
    char** prog = argv + i;

    cpu_set_t childSet;
    if (childCpus && !parseCpus(childCpus, &childSet))
        usage();
    if (probeCpu >= 0) {
        cpu_set_t own;
        CPU_ZERO(&own);
        CPU_SET(probeCpu, &own);
        if (sched_setaffinity(0, sizeof own, &own) != 0)
            fail("cannot run on the CPU given with --cpu");
    }

    /* The child's exec time is written by the child itself, just before exec. */
    double* execAt
        = mmap(NULL, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (execAt == MAP_FAILED)
        fail("mmap failed");
    int go[2];
    if (pipe2(go, O_CLOEXEC) < 0)
        fail("pipe failed");

    child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        close(go[1]);
        if (childCpus && sched_setaffinity(0, sizeof childSet, &childSet) != 0)
            _exit(127);
        char c;
        if (read(go[0], &c, 1) != 1)
            _exit(127);
        int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            close(fd);
        }
        *execAt = nowMs();
        if (preload) {
            char ms[64];
            snprintf(ms, sizeof ms, "%.4f", *execAt);
            setenv("BENCH_EXEC_MS", ms, 1);
            setenv("LD_PRELOAD", preload, 1);
        }
        execvp(prog[0], prog);
        perror(prog[0]);
        _exit(127);
    }
    close(go[0]);

    int pidfd = (int)syscall(SYS_pidfd_open, child, 0);
    if (pidfd < 0)
        fail("pidfd_open failed");

    Display* dpy = NULL;
    Window root = 0, win = 0;
    Atom wmState = None;
    if (!noWindow) {
        dpy = XOpenDisplay(NULL);
        if (!dpy)
            fail("cannot open the display");
        XSetErrorHandler(ignoreXError);
        root = DefaultRootWindow(dpy);
        wmState = XInternAtom(dpy, "WM_STATE", False);
        /* Out of the way of every window (see above). */
        XTestFakeMotionEvent(dpy, -1, DisplayWidth(dpy, DefaultScreen(dpy)) - 1,
            DisplayHeight(dpy, DefaultScreen(dpy)) - 1, CurrentTime);
        XSelectInput(dpy, root, SubstructureNotifyMask);
        int damageError;
        if (watch && !XDamageQueryExtension(dpy, &damageEvent, &damageError))
            fail("the server has no DAMAGE extension");
        XSync(dpy, False);
    }

    if (write(go[1], "g", 1) != 1)
        fail("cannot start the program");
    close(go[1]);

    double mapAt = -1;
    if (!noWindow) {
        int xfd = ConnectionNumber(dpy);
        double start = nowMs();
        Window frame = 0, framed = 0;
        while (!win) {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                /* The manager takes the program's window from the root into
                 * its frame before it maps the frame. */
                if (ev.type == ReparentNotify && ev.xreparent.event == root) {
                    framed = ev.xreparent.window;
                    frame = ev.xreparent.parent;
                }
                if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect) {
                    mapAt = nowMs();
                    if (managed)
                        win = ev.xmap.window == frame ? framed
                                                      : findClient(dpy, ev.xmap.window, wmState, 0);
                    if (!win)
                        win = ev.xmap.window;
                    break;
                }
            }
            if (win)
                break;
            struct pollfd pf[2] = {{xfd, POLLIN, 0}, {pidfd, POLLIN, 0}};
            double left = timeoutMs - (nowMs() - start);
            if (left <= 0)
                fail("no window mapped in time");
            if (poll(pf, 2, (int)left + 1) < 0 && errno != EINTR)
                fail("poll failed");
            if ((pf[1].revents & POLLIN) && !XPending(dpy) && !(pf[0].revents & POLLIN))
                fail("the program ended before its window mapped");
        }
    }

    XWindowAttributes wa = {0};
    double idleAt = -1, contentAt = -1;
    int firstFinal = 0;
    double actAt = *execAt;
    if (!noWindow) {
        if (watch)
            watchWindow(dpy, win);
        idleAt = waitSettled(child, settleMs, timeoutMs, dpy, win);
        if (damage) {
            /* The settled frame: every frame read since the last change. */
            serveDamage(dpy, win);
            readFrame(dpy, win);
            XDamageDestroy(dpy, damage);
            damage = 0;
            if (frameCount > 0) {
                contentAt = frames[frameCount - 1].at;
                firstFinal = frameCount == 1;
            }
        }
        if (holdMs > 0)
            sleepMs(holdMs);
        XGetWindowAttributes(dpy, win, &wa);
        /* In root coordinates: inside a frame, x and y are the frame's. */
        Window ignored;
        XTranslateCoordinates(dpy, win, root, 0, 0, &wa.x, &wa.y, &ignored);
        if (doClick || key) {
            int x = doClick ? (clickX >= 0 ? clickX : wa.width + clickX) : wa.width / 2;
            int y = doClick ? (clickY >= 0 ? clickY : wa.height + clickY) : wa.height / 2;
            XTestFakeMotionEvent(dpy, -1, wa.x + x, wa.y + y, CurrentTime);
            XSync(dpy, False);
            /* The program gets the pointer's arrival first, as from a real mouse. */
            waitSettled(child, 10, timeoutMs, NULL, 0);
            if (doClick) {
                actAt = nowMs();
                XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
                XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            } else {
                KeySym ks = XStringToKeysym(key);
                KeyCode kc = ks == NoSymbol ? 0 : XKeysymToKeycode(dpy, ks);
                if (!kc)
                    fail("unknown key");
                actAt = nowMs();
                XTestFakeKeyEvent(dpy, kc, True, CurrentTime);
                XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
            }
            XFlush(dpy);
        } else {
            doKill = 1;
            actAt = nowMs();
            kill(child, SIGTERM);
        }
    }

    struct pollfd pf = {pidfd, POLLIN, 0};
    int r;
    do
        r = poll(&pf, 1, (int)timeoutMs);
    while (r < 0 && errno == EINTR);
    if (r == 0)
        fail("the program did not exit in time");
    double exitAt = nowMs();
    if (noWindow)
        actAt = *execAt;

    int status = 0;
    struct rusage ru;
    if (wait4(child, &status, 0, &ru) < 0)
        fail("wait4 failed");
    int code = exitCode(status);

    printf(
        "map_ms=%.3f content_ms=%.3f frames=%d first_final=%d idle_ms=%.3f exit_ms=%.3f rss_kb=%ld "
        "status=%d win=%dx%d+%d+%d\n",
        noWindow ? -1.0 : mapAt - *execAt, contentAt < 0 ? -1.0 : contentAt - *execAt, frameCount,
        firstFinal, noWindow ? -1.0 : idleAt - *execAt, doKill ? -1.0 : exitAt - actAt,
        ru.ru_maxrss, code, wa.width, wa.height, wa.x, wa.y);
    if (dpy)
        XCloseDisplay(dpy);
    return 0;
}

/*
 * phases: an LD_PRELOAD library that shows where a program's start-up goes.
 *
 * It wraps the calls that an FLTK program's start is made of and writes one
 * line per wrapped call that took more than 0.05 ms, to the file named by
 * BENCH_PHASES_OUT (standard error when unset):
 *   NAME START_MS END_MS
 * Times count from BENCH_EXEC_MS, the exec time that the probe writes into
 * the environment (CLOCK_MONOTONIC, ms); without it, from this library's
 * constructor. The constructor writes "loaded T T": all shared libraries
 * the executable links are mapped and relocated by then; a module loaded
 * later (knobwork's X driver) shows as its dlopen. XInternAtom is summed instead: one line
 * "XInternAtom*N FIRST_START TOTAL_MS" at XMapWindow or XMapRaised, which
 * also write their own line. Round trips to the server are counted the same
 * way, as the requests whose reply libX11 waits for (xcb_wait_for_reply and
 * xcb_wait_for_reply64, which every reply and XSync go through; libX11 may
 * wait for one reply in more than one call, so each request counts once):
 * one line "roundtrips*N T T" at the first map.
 *
 * The wrappers add a little time of their own (a dlsym per name, a clock read
 * per call): the timeline is for finding where time goes, not for the table.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double base;
static FILE* out;

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

__attribute__((constructor)) static void start(void)
{
    const char* exec = getenv("BENCH_EXEC_MS");
    base = exec ? atof(exec) : nowMs();
    const char* path = getenv("BENCH_PHASES_OUT");
    out = path ? fopen(path, "a") : NULL;
    if (!out)
        out = stderr;
    setvbuf(out, NULL, _IOLBF, 0);
    double t = nowMs() - base;
    fprintf(out, "loaded %.3f %.3f\n", t, t);
}

static void note(const char* name, double from, double to)
{
    if (to - from > 0.05)
        fprintf(out, "%s %.3f %.3f\n", name, from - base, to - base);
}

static void* real(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    /* A library that a module loaded at run time brought in (knobwork's X
     * driver brings the X and font libraries) is not among the ones after
     * this library: it is asked for by its name, already loaded. */
    static const char* const libraries[] = {"libX11.so.6", "libfontconfig.so.1", "libxcb.so.1"};
    for (size_t i = 0; !f && i < sizeof libraries / sizeof libraries[0]; i++) {
        void* library = dlopen(libraries[i], RTLD_LAZY | RTLD_NOLOAD);
        if (library)
            f = dlsym(library, name);
    }
    if (!f) {
        fprintf(stderr, "phases: no %s\n", name);
        abort();
    }
    return f;
}

/* One wrapper: look the real function up once, time the call, note it. */
#define WRAP(ret, name, params, args)                                                              \
    ret name params                                                                                \
    {                                                                                              \
        static ret(*next_) params;                                                                 \
        if (!next_)                                                                                \
            next_ = (ret(*) params)real(#name);                                                    \
        double from_ = nowMs();                                                                    \
        ret result_ = next_ args;                                                                  \
        note(#name, from_, nowMs());                                                               \
        return result_;                                                                            \
    }

WRAP(void*, dlopen, (const char* file, int mode), (file, mode))
WRAP(Display*, XOpenDisplay, (const char* name), (name))
WRAP(char*, XSetLocaleModifiers, (const char* modifiers), (modifiers))
WRAP(XIM, XOpenIM, (Display * d, XrmDatabase db, char* resName, char* resClass),
    (d, db, resName, resClass))
WRAP(XFontSet, XCreateFontSet,
    (Display * d, const char* names, char*** missing, int* count, char** defString),
    (d, names, missing, count, defString))
WRAP(FcBool, FcInit, (void), ())
WRAP(FcPattern*, FcFontMatch, (FcConfig * config, FcPattern* pattern, FcResult* result),
    (config, pattern, result))
WRAP(Window, XCreateWindow,
    (Display * d, Window parent, int x, int y, unsigned int w, unsigned int h, unsigned int border,
        int depth, unsigned int cls, Visual* visual, unsigned long mask,
        XSetWindowAttributes* attrs),
    (d, parent, x, y, w, h, border, depth, cls, visual, mask, attrs))

static int atoms;
static double atomsFrom = -1, atomsTotal;

Atom XInternAtom(Display* d, const char* name, Bool onlyIfExists)
{
    static Atom (*next)(Display*, const char*, Bool);
    if (!next)
        next = (Atom(*)(Display*, const char*, Bool))real("XInternAtom");
    double from = nowMs();
    Atom a = next(d, name, onlyIfExists);
    if (atomsFrom < 0)
        atomsFrom = from;
    atoms++;
    atomsTotal += nowMs() - from;
    return a;
}

static int roundTrips;
static int mappedYet;

/* libxcb waits for a reply in poll(), on the connection alone and with no
 * time limit, until it can read (a reply already read needs no wait). Before
 * it writes it polls for writing as well, which returns at once. */
int poll(struct pollfd* fds, nfds_t count, int timeout)
{
    static int (*next)(struct pollfd*, nfds_t, int);
    if (!next)
        next = (int (*)(struct pollfd*, nfds_t, int))real("poll");
    int r = next(fds, count, timeout);
    if (r == 1 && count == 1 && timeout < 0 && (fds[0].revents & POLLIN)
        && !(fds[0].revents & POLLOUT))
        roundTrips++;
    return r;
}

static void mapped(const char* name, double from, double to)
{
    if (!mappedYet) {
        double t = from - base;
        fprintf(out, "roundtrips*%d %.3f %.3f\n", roundTrips, t, t);
        mappedYet = 1;
    }
    /* The atoms are reported once, as they stood when the first window mapped. */
    if (atoms > 0) {
        fprintf(out, "XInternAtom*%d %.3f %.3f\n", atoms, atomsFrom - base,
            atomsFrom - base + atomsTotal);
        atoms = 0;
    }
    fprintf(out, "%s %.3f %.3f\n", name, from - base, to - base);
}

int XMapWindow(Display* d, Window w)
{
    static int (*next)(Display*, Window);
    if (!next)
        next = (int (*)(Display*, Window))real("XMapWindow");
    double from = nowMs();
    int r = next(d, w);
    mapped("XMapWindow", from, nowMs());
    return r;
}

int XMapRaised(Display* d, Window w)
{
    static int (*next)(Display*, Window);
    if (!next)
        next = (int (*)(Display*, Window))real("XMapRaised");
    double from = nowMs();
    int r = next(d, w);
    mapped("XMapRaised", from, nowMs());
    return r;
}

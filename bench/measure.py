#!/usr/bin/env python3
"""Runs the measurements of the benchmark and prints the report (Markdown).

Started by bench/run.sh, which builds the helpers, starts the X server and
sets the locale. Every run of a program goes through the probe helper, which
times exec to map, exec to the window's final pixels (content painted) and
the Done click to exit, and reads the peak RSS from wait4. Runs of the programs compared are interleaved, one round at a time and
in a rotating order, so that a slow spell of the machine falls on all of them
alike. Only the standard library is used.
"""
import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

# The three-widget panel: a text entry, a three-item menu, a check box.
KNOBWORK_PANEL = "{title: Ask, textcontrol: Name, menu: [a, b, c], checkbox: Verbose}"

# Where each program's Done/OK button is, in the window (negative: from the
# right or bottom edge), checked against screenshots under this Xvfb. knobwork
# puts Cancel and Done in the last row, Done to the right of Cancel; yad and
# zenity put OK at the bottom right. Every run also checks that the program
# printed its answers, which a click on Cancel would not.
KNOBWORK_DONE = (120, -12)
BARE_FLTK_DONE = (120, 78)
YAD_OK = (-48, -22)
ZENITY_OK = (-51, -25)

PROGRAM_ORDER = ["knobwork", "bare FLTK", "raw Xlib", "yad --form", "zenity --forms"]


def log(msg):
    print("bench: " + msg, file=sys.stderr, flush=True)


def mb(kib):
    """Decimal megabytes, the unit of every size in the report."""
    return kib * 1024 / 1e6


class Probe:
    def __init__(self, work, server_cpu=None):
        """With the X server's CPU given, the probe takes the last of the
        other CPUs this process may use, and the programs the rest."""
        self.work = work
        self.pin = []
        self.cpus_line = "shared by the X server, the probe and the programs (not pinned)"
        if server_cpu is not None:
            free = sorted(set(os.sched_getaffinity(0)) - {server_cpu})
            if len(free) >= 2:
                self.pin = ["--cpu", str(free[-1]), "--child-cpus", ",".join(map(str, free[:-1]))]
                self.cpus_line = "X server on CPU %d, the probe on CPU %d, the programs on the other %d" % (
                    server_cpu, free[-1], len(free) - 1)
        self.path = os.path.join(work, "probe")
        self.out = os.path.join(work, "probe.out")
        self.err = os.path.join(work, "probe.err")

    def run(self, argv, action=None, timeout_ms=30000, no_window=False, hold_ms=0, settle_ms=60, preload=None,
            pixels=False, managed=False):
        """One run; returns a dict of the measures and the program's output,
        or one with an "error" entry. With pixels, the window's pixels are
        watched (content_ms, frames, first_final); managed: a window manager
        runs, and the program's window is the one inside its frame."""
        cmd = [self.path, "--out", self.out, "--timeout", str(timeout_ms), "--settle-ms", str(settle_ms)] + self.pin
        if pixels:
            cmd.append("--pixels")
        if managed:
            cmd.append("--managed")
        if hold_ms:
            cmd += ["--hold", str(hold_ms)]
        if preload:
            cmd += ["--preload", preload]
        if no_window:
            cmd.append("--no-window")
        elif action is None:
            cmd.append("--kill")
        elif isinstance(action, str):
            cmd += ["--key", action]
        else:
            cmd += ["--click", "%d,%d" % action]
        cmd += ["--"] + argv
        try:
            with open(self.err, "wb") as err:
                p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=err, timeout=timeout_ms / 1000 * 3 + 30)
        except (OSError, subprocess.SubprocessError) as e:
            return {"error": "probe did not run: %s" % e}
        with open(self.err, "rb") as f:
            stderr = f.read().decode("utf-8", "replace")
        if p.returncode != 0:
            return {"error": (stderr.strip().splitlines() or ["probe failed"])[-1]}
        result = {}
        for pair in p.stdout.decode().split():
            k, _, v = pair.partition("=")
            result[k] = v if k == "win" else float(v)
        with open(self.out, "rb") as f:
            result["stdout"] = f.read()
        result["stderr"] = stderr
        return result


class Program:
    def __init__(self, name, argv, action, check, label=None):
        self.name = name
        self.label = label or name
        self.argv = argv
        self.action = action
        self.check = check  # (result) -> None when the run did what it should, else why not
        self.runs = []
        self.problem = None


def answered(result):
    if result["status"] != 0:
        return "exit status %d" % result["status"]
    if not result["stdout"]:
        return "printed no answers (was OK hit?)"
    return None


def printed_lines(result):
    """Done prints one line per control: the empty text field, the menu's
    item, and an empty line for the unchecked box."""
    if result["status"] != 0:
        return "exit status %d" % result["status"]
    if result["stdout"] != b"\na\n\n":
        return "printed %r, not the Done answers" % result["stdout"][:60]
    return None


def painted(check):
    """The program's own check, and the window's pixels must have been read."""
    def both(result):
        if result.get("content_ms", -1) < 0:
            return "its window's pixels could not be read"
        return check(result)
    return both


def stats(values):
    return min(values), statistics.median(values), max(values)


def fmt3(values, unit_fmt="%.1f"):
    lo, med, hi = stats(values)
    return " / ".join(unit_fmt % v for v in (lo, med, hi))


def tool_version(argv):
    try:
        p = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=20)
        return p.stdout.decode(errors="replace").strip().splitlines()[-1]
    except Exception as e:  # noqa: BLE001 - a version is only informative
        return "unknown (%s)" % e


def deb_version(pkg):
    try:
        p = subprocess.run(["dpkg-query", "-W", "-f=${Version}", pkg], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=20)
        return p.stdout.decode().strip() or "not installed"
    except Exception:  # noqa: BLE001
        return "unknown"


def machine_lines(probe):
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = "unknown"
    try:
        with open("/proc/meminfo") as f:
            kib = int(f.readline().split()[1])
            mem = "%.1f GiB" % (kib / 1024 / 1024)
    except (OSError, ValueError, IndexError):
        pass
    return [
        "- date: %s" % time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()),
        "- machine: %d CPUs (nproc), %s, %s memory, kernel %s" % (os.cpu_count() or 0, cpu, mem, platform.release()),
        "- load average at start: %s" % " ".join("%.2f" % x for x in os.getloadavg()),
        "- CPUs: %s" % probe.cpus_line,
        "- locale: LANG=%s; display %s (Xvfb -noreset -nolisten tcp; the desktop on it as each start-up table "
        "says)" % (os.environ.get("LANG", ""), os.environ.get("DISPLAY", "")),
        "- versions: FLTK %s, yad %s, zenity %s, libX11 %s, openbox %s, xcompmgr %s, dialog %s, whiptail %s"
        % (deb_version("libfltk1.3"), deb_version("yad"), deb_version("zenity"), deb_version("libx11-6"),
           deb_version("openbox"), deb_version("xcompmgr"), deb_version("dialog"), deb_version("whiptail")),
    ]


class TtyProbe:
    """The terminal panel on a pseudo-terminal of its own (bench/ttyprobe.c):
    exec to the last byte of its first full drawing, Enter to exit, peak RSS."""

    def __init__(self, work):
        self.path = os.path.join(work, "ttyprobe")
        self.out = os.path.join(work, "ttyprobe.out")

    def run(self, argv, term, size="80x24", timeout_ms=30000, until=None, out_fd=None, display=True):
        """until: the text that shows the drawing is under way (the probe's
        default, knobwork's DONE, otherwise); out_fd: the program writes its
        answers there and draws on standard output; display: DISPLAY stays
        set, as in a terminal of a desktop session."""
        cmd = [self.path, "--out", self.out, "--term", term, "--size", size, "--timeout", str(timeout_ms)]
        if until:
            cmd += ["--until", until]
        if out_fd:
            cmd += ["--out-fd", str(out_fd)]
        env = dict(os.environ)
        if not display:
            env.pop("DISPLAY", None)
        cmd += ["--"] + argv
        try:
            p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                               timeout=timeout_ms / 1000 * 3 + 30)
        except (OSError, subprocess.SubprocessError) as e:
            return {"error": "ttyprobe did not run: %s" % e}
        if p.returncode != 0:
            return {"error": (p.stderr.decode("utf-8", "replace").strip().splitlines() or ["ttyprobe failed"])[-1]}
        result = {k: float(v) for k, _, v in (pair.partition("=") for pair in p.stdout.decode().split())}
        with open(self.out, "rb") as f:
            result["stdout"] = f.read()
        return result


class Desktop:
    """What runs on the X server beside the programs: nothing (a bare
    server), a window manager (openbox, which frames and shows each new
    window and gives it the focus), or a window manager and a compositor
    (xcompmgr, which draws every window from an off-screen copy). Each is
    started on the benchmark's display, pinned to the X server's CPU (it
    serves the display, as the server does), and stopped again."""

    def __init__(self, label, commands, server_cpu):
        self.label = label
        self.commands = commands
        self.managed = bool(commands)
        self.server_cpu = server_cpu
        self.procs = []
        missing = [c[0] for c in commands if not shutil.which(c[0])]
        self.problem = "%s not found" % ", ".join(missing) if missing else None

    def start(self):
        """Starts each program and waits until it has taken the screen; the
        reason when one does not."""
        for argv, ready in zip(self.commands, (manager_ready, compositor_ready)):
            pin = ["taskset", "-c", str(self.server_cpu)] if self.server_cpu is not None else []
            self.procs.append(subprocess.Popen(pin + argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + 20
            while not ready():
                if self.procs[-1].poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    return "%s did not take the screen" % argv[0]
                time.sleep(0.05)
        # Let the manager's own start settle before anything is timed.
        time.sleep(0.5)
        return None

    def stop(self):
        for proc in reversed(self.procs):
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self.procs = []


def x_query(script):
    """Runs one small query against the display with libX11 through ctypes
    (standard library only); None when libX11 cannot be loaded."""
    import ctypes
    import ctypes.util
    name = ctypes.util.find_library("X11")
    if not name:
        return None
    x = ctypes.CDLL(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XGetSelectionOwner.restype = ctypes.c_ulong
    x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        return None
    try:
        return script(x, dpy)
    finally:
        x.XCloseDisplay(dpy)


def manager_ready():
    """A window manager owns the screen's WM_S0 selection (ICCCM), as
    openbox does once it manages the screen."""
    return bool(x_query(lambda x, d: x.XGetSelectionOwner(d, x.XInternAtom(d, b"WM_S0", 0))))


def compositor_ready():
    """A compositing manager owns _NET_WM_CM_S0 (xcompmgr -n does not take
    it, the default does)."""
    return bool(x_query(lambda x, d: x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0))))


def desktops(server_cpu):
    return [
        Desktop("no window manager", [], server_cpu),
        Desktop("openbox", [["openbox", "--sm-disable"]], server_cpu),
        Desktop("openbox and xcompmgr", [["openbox", "--sm-disable"], ["xcompmgr"]], server_cpu),
    ]


# ---------------------------------------------------------------- programs


def start_up(probe, programs, rounds, desktop):
    """Interleaved rounds of every program; one untimed round first warms the
    page cache and finds the programs that cannot be measured."""
    live = []
    for prog in programs:
        r = probe.run(prog.argv, prog.action, pixels=True, managed=desktop.managed)
        why = r.get("error") or prog.check(r)
        if why:
            prog.problem = why
            log("%s: not measured: %s" % (prog.name, why))
        else:
            live.append(prog)
    for n in range(rounds):
        order = live[n % len(live):] + live[:n % len(live)] if live else []
        for prog in order:
            r = probe.run(prog.argv, prog.action, pixels=True, managed=desktop.managed)
            why = r.get("error") or prog.check(r)
            if why:
                log("%s: round %d failed: %s" % (prog.name, n + 1, why))
                continue
            prog.runs.append(r)
        log("start-up (%s) round %d/%d done" % (desktop.label, n + 1, rounds))


def median_of(prog, key):
    return statistics.median(r[key] for r in prog.runs) if prog and prog.runs else None


def gaps(prog):
    """Map to content painted, run by run."""
    return [r["content_ms"] - r["map_ms"] for r in prog.runs]


def start_up_table(programs, rounds, desktop):
    kw = next((p for p in programs if p.name == "knobwork" and p.runs), None)
    base = {key: median_of(kw, key) for key in ("content_ms", "map_ms", "idle_ms", "exit_ms", "rss_kb")}
    out = [
        "## Start-up, %s: %d interleaved runs each (min / median / max)" % (desktop.label, rounds),
        "",
    ]
    out += headline(programs)
    out += [
        "| program | runs | exec → content painted, ms | × knobwork | exec → mapped, ms | × knobwork "
        "| map → content, ms (median / max) | first frame final | exec → painted and idle, ms "
        "| Done click → exit, ms | × knobwork | peak RSS, MB | × knobwork |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]

    def ratio(value, key):
        return "%.2f" % (value / base[key]) if base[key] else "–"

    for p in programs:
        if not p.runs:
            out.append("| %s | 0 | not measured: %s |%s" % (p.name, p.problem or "no successful run", " |" * 10))
            continue
        col = {key: [r[key] for r in p.runs] for key in ("content_ms", "map_ms", "idle_ms", "exit_ms")}
        rss = [mb(r["rss_kb"]) for r in p.runs]
        gap = gaps(p)
        final = sum(1 for r in p.runs if r["first_final"])
        out.append("| %s | %d | %s | %s | %s | %s | %.1f / %.1f | %d of %d | %s | %s | %s | %s | %s |" % (
            p.name, len(p.runs),
            fmt3(col["content_ms"]), ratio(statistics.median(col["content_ms"]), "content_ms"),
            fmt3(col["map_ms"]), ratio(statistics.median(col["map_ms"]), "map_ms"),
            statistics.median(gap), max(gap), final, len(p.runs),
            fmt3(col["idle_ms"]),
            fmt3(col["exit_ms"]), ratio(statistics.median(col["exit_ms"]), "exit_ms"),
            fmt3(rss), ratio(median_of(p, "rss_kb"), "rss_kb")))
    out += ["", "The × columns are each program's median divided by knobwork's (above 1: slower or larger than "
            "knobwork). Content painted: from exec to the moment the window's pixels became final, the first "
            "frame after which they did not change until the program settled (the probe reads the window at its "
            "map and again after every damage report of the DAMAGE extension; a frame counts from when its read "
            "came back). Mapped: from exec to the window's MapNotify; until the content is painted the user sees "
            "the server's background or a partial window. Map → content is that gap, run by run; first frame "
            "final counts the runs in which the frame read at the map already was the final one. Painted and "
            "idle: to the end of the program's first busy spell after the map, to within the probe's 2 ms poll; "
            "GTK programs stay busy after their first paint (deferred loading, timers), so for yad and zenity "
            "it is an upper bound. Under a window manager, mapped is when the manager maps its frame around the "
            "window (the window is then shown), and the pixels are those of the program's own window inside "
            "the frame (not the manager's title bar); with the compositor they are the window's off-screen copy, "
            "which the compositor puts on the screen.", ""]
    return out


def headline(programs):
    """knobwork's content time against the others', from one table."""
    by = {p.name: p for p in programs}
    kw = median_of(by.get("knobwork"), "content_ms")
    if not kw:
        return ["knobwork not measured.", ""]
    parts = []
    for name, how in (("bare FLTK", "%.2f× bare FLTK"), ("yad --form", "%.1f× ahead of yad --form"),
                      ("zenity --forms", "%.1f× ahead of zenity --forms")):
        other = median_of(by.get(name), "content_ms")
        if other:
            parts.append(how % (kw / other if name == "bare FLTK" else other / kw))
    gap = statistics.median(gaps(by["knobwork"]))
    return ["**Headline:** knobwork's content painted at %.1f ms: %s; %.1f ms after the map (median)."
            % (kw, ", ".join(parts), gap), ""]


def steps_table(programs, variants):
    """The builds of knobwork given with --variant, side by side with the
    programs compared, from the same interleaved rounds."""
    by = {p.name: p for p in programs}
    bare, yad = by.get("bare FLTK"), by.get("yad --form")
    bare_med, yad_med = median_of(bare, "content_ms"), median_of(yad, "content_ms")
    out = [
        "## Steps: builds of knobwork in the same rounds (medians)",
        "",
        "| step | runs | exec → content painted, ms | × bare FLTK | ahead of yad --form | exec → mapped, ms "
        "| map → content, ms | peak RSS, MB |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for p in variants:
        if not p.runs:
            out.append("| %s | 0 | not measured: %s | | | | | |" % (p.label, p.problem or "no successful run"))
            continue
        content = median_of(p, "content_ms")
        out.append("| %s | %d | %.1f | %s | %s | %.1f | %.1f | %.1f |" % (
            p.label, len(p.runs), content,
            "%.2f×" % (content / bare_med) if bare_med else "–",
            "%.1f×" % (yad_med / content) if yad_med else "–",
            median_of(p, "map_ms"), statistics.median(gaps(p)), mb(median_of(p, "rss_kb"))))
    out += ["", "× bare FLTK: the step's median content time over the bare FLTK program's; ahead of yad: yad's "
            "over the step's. Each build is the one named, run in every round beside the programs above.", ""]
    return out


class TerminalProgram:
    """A form drawn in the terminal, measured by the terminal probe."""

    def __init__(self, name, argv, term, until=None, out_fd=None, display=True):
        self.name = name
        self.argv = argv
        self.term = term
        self.until = until
        self.out_fd = out_fd
        self.display = display
        self.runs = []
        self.problem = None if shutil.which(argv[0]) else "%s not found" % argv[0]


def terminal_programs(knobwork):
    """knobwork's terminal panel under both terminal types, with DISPLAY set
    (a terminal of a desktop session) and without (a remote shell); dialog's
    form with the same three fields (its forms have text fields only) and
    whiptail's one input box (with a start text, which OK prints), the
    lightest form it has. dialog and whiptail
    draw on standard output and write the answers to descriptor 3 here."""
    panel = [knobwork, "--terminal", KNOBWORK_PANEL]
    return [
        TerminalProgram("knobwork --terminal, xterm-256color", panel, "xterm-256color"),
        TerminalProgram("knobwork --terminal, vt100", panel, "vt100"),
        TerminalProgram("knobwork, no DISPLAY, xterm-256color", [knobwork, KNOBWORK_PANEL], "xterm-256color",
                        display=False),
        TerminalProgram("dialog --form, xterm-256color",
                        ["dialog", "--output-fd", "3", "--form", "Ask", "0", "0", "0",
                         "Name:", "1", "1", "", "1", "10", "20", "0",
                         "Menu:", "2", "1", "a", "2", "10", "20", "0",
                         "Verbose:", "3", "1", "", "3", "10", "20", "0"],
                        "xterm-256color", until="ancel", out_fd=3),
        TerminalProgram("whiptail --inputbox, xterm-256color",
                        ["whiptail", "--output-fd", "3", "--inputbox", "Name", "8", "40", "a"],
                        "xterm-256color", until="ancel", out_fd=3),
    ]


def terminal_start_up(ttyprobe, programs, rounds):
    """Interleaved rounds of every terminal program, in an order that rotates
    from round to round (one untimed round first); Enter presses Done (the
    focus starts in the text field) or OK, and each run must print the
    answers: knobwork's and dialog's are the Done answers, whiptail's the
    start text of its box."""
    live = [p for p in programs if not p.problem]
    for n in range(rounds + 1):
        order = live[n % len(live):] + live[:n % len(live)] if live else []
        for prog in order:
            r = ttyprobe.run(prog.argv, prog.term, until=prog.until, out_fd=prog.out_fd, display=prog.display)
            why = r.get("error")
            if not why:
                why = answered(r) if prog.name.startswith("whiptail") else printed_lines(r)
            if why:
                prog.problem = why
                log("%s: round %d failed: %s" % (prog.name, n, why))
            elif n > 0:
                prog.runs.append(r)
        log("terminal round %d/%d done" % (n, rounds))


def terminal_table(tty_programs, programs):
    kw = next((p for p in programs if p.name == "knobwork" and p.runs), None)
    x_content = statistics.median(r["content_ms"] for r in kw.runs) if kw else None
    dialog = next((p for p in tty_programs if p.name.startswith("dialog") and p.runs), None)
    dialog_med = statistics.median(r["drawn_ms"] for r in dialog.runs) if dialog else None
    out = [
        "## Start-up in a terminal: on a pseudo-terminal of 80 × 24 (min / median / max)",
        "",
    ]
    first = tty_programs[0] if tty_programs and tty_programs[0].runs else None
    if first and dialog_med:
        out += ["**Headline:** knobwork --terminal drawn at %.1f ms, %.2f× dialog --form's %.1f ms." % (
            statistics.median(r["drawn_ms"] for r in first.runs),
            statistics.median(r["drawn_ms"] for r in first.runs) / dialog_med, dialog_med), ""]
    out += [
        "| program, terminal | runs | exec → drawn, ms | × dialog --form | × X panel content painted "
        "| Enter → exit, ms | peak RSS, MB | first drawing, bytes |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for prog in tty_programs:
        rs = prog.runs
        if not rs:
            out.append("| %s | 0 | not measured: %s | | | | | |" % (prog.name, prog.problem or "no successful run"))
            continue
        drawn = [r["drawn_ms"] for r in rs]
        med = statistics.median(drawn)
        out.append("| %s | %d | %s | %s | %s | %s | %s | %d |" % (
            prog.name, len(rs), fmt3(drawn),
            "%.2f" % (med / dialog_med) if dialog_med else "–",
            "%.2f" % (med / x_content) if x_content else "–",
            fmt3([r["exit_ms"] for r in rs]), fmt3([mb(r["rss_kb"]) for r in rs]),
            int(statistics.median(r["bytes"] for r in rs))))
    out += ["", "knobwork's panel is the three-widget one of the start-up tables; dialog's form has the same three "
            "fields, whiptail's box one. Drawn: from exec to the last byte of the first full drawing written to "
            "the terminal (the output has reached the Done or Cancel button and then paused for 60 ms, which is "
            "not counted). × X panel: over knobwork's X panel's median content time without a window manager. "
            "Enter presses Done or OK; the exit includes restoring the terminal. No DISPLAY: the same panel "
            "without --terminal and without a display, which chooses the terminal by itself.", ""]
    return out


# ------------------------------------------------------------------- scale


CONTROLS_PER_ROW = 50


def scale_panel(n):
    """A panel of n controls (text fields, three-item menus and check boxes in
    turn), laid out in rows so that up to about 70,000 stay within X's window size."""
    lines = ["title: Scale %d" % n]
    for i in range(n):
        pos = "below left" if i % CONTROLS_PER_ROW == 0 else "right"
        kind = i % 3
        if kind == 0:
            lines.append("textcontrol: {label: T%d, pos: %s}" % (i, pos))
        elif kind == 1:
            lines.append("menu: {items: [a, b, c], pos: %s}" % pos)
        else:
            lines.append("checkbox: {label: C%d, pos: %s}" % (i, pos))
    return "\n".join(lines) + "\n"


def column_panel(n):
    """A panel of n check boxes, each below the one before: the window grows
    with every control added, the hardest case for building."""
    return "title: Column %d\n" % n + "".join("checkbox: C%d\n" % i for i in range(n))


def menu_panel(n):
    """A panel of one menu of n items, the last one marked."""
    items = ", ".join("item %d" % i for i in range(n))
    return "title: Menu %d\nmenu: {init: %d, items: [%s]}\n" % (n, n, items)


# A panel that takes longer than this to map is reported as not measured.
SCALE_TIMEOUT_MS = 120000


class Shape:
    """One kind of panel measured at several sizes."""

    def __init__(self, key, heading, what, unit, make):
        self.key = key            # in the names of the files
        self.heading = heading    # the table's heading, with %d for the rounds
        self.what = what          # one sentence under the heading
        self.unit = unit          # what N counts
        self.make = make          # n -> the directive's text


SHAPES = {
    "grid": Shape("panel", "## Scale: panels of N controls (knobwork -f; %d runs each, medians)",
                  "Controls are text fields, three-item menus and check boxes in turn, %d to a row: the window "
                  "grows in width along the first row, then in height with each row." % CONTROLS_PER_ROW,
                  "controls", scale_panel),
    "column": Shape("column", "## Scale: one column of N check boxes (knobwork -f; %d runs each, medians)",
                    "Each check box is placed below the one before, so the window grows with every control added; "
                    "beyond about 1,400 the window is taller than X allows and is cut to 32,767 pixels (every "
                    "control is still built).", "controls", column_panel),
    "menu": Shape("menu", "## Scale: one menu of N items (knobwork -f; %d runs each, medians)",
                  "One menu holds every item, the last one marked (the bar shows it).", "items", menu_panel),
}


def scale_shape(probe, knobwork, shape, sizes, rounds):
    files = {}
    for n in sizes:
        path = os.path.join(probe.work, "%s-%d.yml" % (shape.key, n))
        with open(path, "w") as f:
            f.write(shape.make(n))
        files[n] = path
    runs = {n: [] for n in sizes}
    problems = {}
    for rnd in range(rounds + 1):  # round 0 warms up and is not counted
        for n in sizes:
            if n in problems:
                continue
            r = probe.run([knobwork, "-f", files[n]], None, timeout_ms=SCALE_TIMEOUT_MS, settle_ms=100)
            if "error" in r:
                problems[n] = "%s (the probe waits %d s)" % (r["error"], SCALE_TIMEOUT_MS // 1000)
                log("%s of %d: %s" % (shape.key, n, problems[n]))
                continue
            if rnd:
                runs[n].append(r)
        log("%s scale round %d/%d done" % (shape.key, rnd, rounds))
    unit = shape.unit
    out = [
        shape.heading % rounds,
        "",
        shape.what,
        "",
        "| %s | exec → mapped, ms (min / median / max) | exec → painted and idle, ms (min / median / max) "
        "| per %s, µs | time × previous (N × previous) | peak RSS, MB | RSS per %s, KB |" % (unit, unit[:-1], unit[:-1]),
        "|---|---|---|---|---|---|---|",
    ]
    prev = None
    for n in sizes:
        if not runs[n]:
            out.append("| %d | not measured: %s | | | | | |" % (n, problems.get(n, "no run")))
            prev = None
            continue
        maps = [r["map_ms"] for r in runs[n]]
        idles = [r["idle_ms"] for r in runs[n]]
        med = statistics.median(idles)
        rss = statistics.median(r["rss_kb"] for r in runs[n])
        if prev:
            pn, pmed, prss = prev
            per = "%.1f" % ((med - pmed) / (n - pn) * 1000)
            growth = "%.2f (%g)" % (med / pmed, n / pn)
            per_rss = "%.2f" % ((rss - prss) * 1.024 / (n - pn))
        else:
            per = "%.1f (whole run / N)" % (med / n * 1000)
            growth = "–"
            per_rss = "–"
        out.append("| %d | %s | %s | %s | %s | %.1f | %s |" % (n, fmt3(maps), fmt3(idles), per, growth, mb(rss),
                                                              per_rss))
        prev = (n, med, rss)
    out += ["", "Per %s and time × previous: from the time to painted and idle (what the user waits for), the growth "
            "from the previous row divided by the added %s; the same for RSS." % (unit[:-1], unit), ""]
    return out, runs


def directive_of_size(nbytes):
    """A directive of about nbytes that the reader takes in whole and then
    refuses cheaply: a long first document (the same shapes a real panel has:
    scalar labels, mappings and lists), ended by the start of a second
    document, which the reader refuses before any window is made."""
    head = "title: Big\n"
    chunk = []
    i = 0
    size = len(head)
    while size < nbytes:
        kind = i % 4
        if kind == 0:
            line = "label: Label number %d\n" % i
        elif kind == 1:
            line = "textcontrol: {label: Field %d, init: some text}\n" % i
        elif kind == 2:
            line = "menu: [one, two, three]\n"
        else:
            line = "checkbox: {label: Box %d, init: on}\n" % i
        chunk.append(line)
        size += len(line)
        i += 1
    return head + "".join(chunk) + "---\n{}\n"


def scale_directives(probe, knobwork, sizes_mb, rounds):
    files = {}
    tiny = os.path.join(probe.work, "directive-tiny.yml")
    with open(tiny, "w") as f:
        f.write("title: Big\nlabel: one\n---\n{}\n")
    files[0] = tiny
    for s in sizes_mb:
        path = os.path.join(probe.work, "directive-%gMB.yml" % s)
        with open(path, "w") as f:
            f.write(directive_of_size(int(s * 1e6)))
        files[s] = path
    keys = [0] + list(sizes_mb)
    runs = {k: [] for k in keys}
    problems = {}
    for rnd in range(rounds + 1):
        for k in keys:
            if k in problems:
                continue
            r = probe.run([knobwork, "-f", files[k]], no_window=True, timeout_ms=300000)
            if "error" in r:
                problems[k] = r["error"]
            elif "more than one document" not in r["stderr"]:
                problems[k] = "the reader did not stop at the second document (stderr: %r)" % r["stderr"][:80]
            elif rnd:
                runs[k].append(r)
            if k in problems:
                log("directive %s: %s" % (k, problems[k]))
        log("directive scale round %d/%d done" % (rnd, rounds))
    out = [
        "## Scale: directives given with -f (%d runs each, medians)" % rounds,
        "",
        "Each file is one long panel (labels, text fields with init, menus with lists, check boxes) followed "
        "by the start of a second document, which the reader refuses before any window is made: the run is "
        "start, read and parse, one message, exit. Read + parse is the run's time less that of a tiny "
        "directive ending the same way. libyaml alone is the floor for the reader: libyaml's event parser over "
        "the same text in memory, each event released at once (bench/yaml-floor.c).",
        "",
        "| directive | size, MB | whole run, ms (min / median / max) | read + parse, ms | MB/s | time × previous (size × previous) | peak RSS, MB | libyaml alone, ms | libyaml alone, MB/s |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    floor = {}
    for k in sizes_mb:
        times = []
        for _ in range(rounds):
            p = subprocess.run([os.path.join(probe.work, "yaml-floor"), files[k]], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
            if p.returncode == 0:
                times.append(float(p.stdout.decode().split()[0].split("=")[1]))
        if times:
            floor[k] = statistics.median(times)
    base = statistics.median(r["exit_ms"] for r in runs[0]) if runs[0] else None
    prev = None
    for k in keys:
        size = os.path.getsize(files[k]) / 1e6
        if not runs[k]:
            out.append("| %s | %.2f | not measured: %s | | | | | | |" % ("tiny" if k == 0 else "%g MB" % k, size,
                                                                   problems.get(k, "no run")))
            continue
        whole = [r["exit_ms"] for r in runs[k]]
        med = statistics.median(whole)
        rss = mb(statistics.median(r["rss_kb"] for r in runs[k]))
        if k == 0:
            out.append("| tiny (baseline) | %.4f | %s | – | – | – | %.1f | | |" % (size, fmt3(whole), rss))
            continue
        net = med - base if base is not None else None
        rate = "%.0f" % (size / (net / 1000)) if net and net > 0 else "–"
        growth = "–"
        if prev and net and prev[1] and prev[1] > 0:
            growth = "%.2f (%.1f)" % (net / prev[1], size / prev[0])
        fl = floor.get(k)
        out.append("| %g MB | %.2f | %s | %s | %s | %s | %.1f | %s | %s |" % (
            k, size, fmt3(whole), "%.1f" % net if net is not None else "–", rate, growth, rss,
            "%.1f" % fl if fl else "–", "%.0f" % (size / (fl / 1000)) if fl else "–"))
        prev = (size, net)
    out.append("")
    return out, runs, base, files


# ----------------------------------------------------------------- targets


def targets(programs, by_desktop, tty_programs, shape_runs, dir_runs, dir_base, dir_files, quick):
    by = {p.name: p for p in programs}

    def med(name, key):
        p = by.get(name)
        return statistics.median(r[key] for r in p.runs) if p and p.runs else None

    lines = ["## Targets", ""]
    if quick:
        lines += ["Quick mode: few runs and small sizes, to show the benchmark works; these are not measurements.", ""]
    lines += ["| target | measured | met |", "|---|---|---|"]

    def row(text, value, ok):
        lines.append("| %s | %s | %s |" % (text, value, "–" if ok is None else ("yes" if ok else "**no**")))

    kw, bare, yad, zen = (med(n, "content_ms") for n in ("knobwork", "bare FLTK", "yad --form", "zenity --forms"))
    # Without a window manager.
    if kw and bare:
        row("content painted ≤ 0.4× bare FLTK", "%.2f×" % (kw / bare), kw <= 0.4 * bare)
    else:
        row("content painted ≤ 0.4× bare FLTK", "not measured", None)
    if kw and yad:
        row("content painted ≥ 5× ahead of yad --form", "%.1f×" % (yad / kw), yad >= 5 * kw)
        row("stretch: ≥ 7× ahead of yad --form", "%.1f×" % (yad / kw), yad >= 7 * kw)
    if kw and zen:
        row("content painted ≥ 10× ahead of zenity --forms", "%.1f×" % (zen / kw), zen >= 10 * kw)
    kwp = by.get("knobwork")
    if kwp and kwp.runs:
        gap = gaps(kwp)
        row("content painted within 1 ms of the map (median; max)", "%.2f ms; %.2f ms" % (
            statistics.median(gap), max(gap)), statistics.median(gap) <= 1)
    # Under a window manager (and with a compositor too): the same panel,
    # shown by the manager.
    for desk, progs in by_desktop:
        if not desk.managed:
            continue
        where = "under %s" % desk.label
        if not progs:
            row("%s: content painted ≤ 0.5× bare FLTK" % where, "not measured", None)
            continue
        dby = {p.name: p for p in progs}
        dkw, dbare, dyad = (median_of(dby.get(n), "content_ms") for n in ("knobwork", "bare FLTK", "yad --form"))
        if dkw and dbare:
            row("%s: content painted ≤ 0.5× bare FLTK" % where, "%.2f×" % (dkw / dbare), dkw <= 0.5 * dbare)
        if dkw and dyad:
            row("%s: content painted ≥ 4× ahead of yad --form" % where, "%.1f×" % (dyad / dkw), dyad >= 4 * dkw)
        if dkw:
            gap = gaps(dby["knobwork"])
            row("%s: content final ≤ 2 ms after the manager shows the window (median; max)" % where,
                "%.2f ms; %.2f ms" % (statistics.median(gap), max(gap)), statistics.median(gap) <= 2)
    term = tty_programs[0] if tty_programs and tty_programs[0].runs else None
    dialog = next((p for p in tty_programs if p.name.startswith("dialog") and p.runs), None)
    if term and dialog:
        a = statistics.median(r["drawn_ms"] for r in term.runs)
        b = statistics.median(r["drawn_ms"] for r in dialog.runs)
        row("terminal panel drawn ≤ 1.0× dialog --form", "%.2f×" % (a / b), a <= b)
    else:
        row("terminal panel drawn ≤ 1.0× dialog --form", "not measured", None)
    rss = med("knobwork", "rss_kb")
    row("peak RSS ≤ 10 MB (three-widget panel)", "%.1f MB" % mb(rss) if rss else "not measured",
        mb(rss) <= 10 if rss else None)
    ex = med("knobwork", "exit_ms")
    row("Done click → exit ≤ 10 ms median", "%.1f ms" % ex if ex else "not measured", ex <= 10 if ex else None)
    panel_runs = shape_runs.get("grid", {})
    if panel_runs.get(100) and panel_runs.get(1000):
        a = statistics.median(r["map_ms"] for r in panel_runs[100])
        b = statistics.median(r["map_ms"] for r in panel_runs[1000])
        row("1,000 controls map in ≤ 10× the time of 100", "%.2f×" % (b / a), b <= 10 * a)
    else:
        row("1,000 controls map in ≤ 10× the time of 100", "not measured (needs both sizes)", None)
    big = 100000
    for key, what in (("grid", "controls (%d to a row)" % CONTROLS_PER_ROW), ("column", "controls in one column"),
                      ("menu", "menu items")):
        runs = shape_runs.get(key, {})
        if runs.get(big):
            shown = statistics.median(r["idle_ms"] for r in runs[big])
            row("100,000 %s painted in ≤ 3 s" % what, "%.2f s" % (shown / 1000), shown <= 3000)
        else:
            row("100,000 %s painted in ≤ 3 s" % what, "not measured", None)
        # Linear: the step to the largest size costs no more than its share.
        sizes = sorted(n for n in runs if runs[n])
        if len(sizes) >= 2 and sizes[-1] == big:
            a, b = sizes[-2], sizes[-1]
            ta = statistics.median(r["idle_ms"] for r in runs[a])
            tb = statistics.median(r["idle_ms"] for r in runs[b])
            row("%s grow linearly: %s take ≤ 1.2 × %g × the time of %s" % (what, "{:,}".format(b), b / a,
                                                                           "{:,}".format(a)),
                "%.2f×" % (tb / ta), tb <= 1.2 * (b / a) * ta)
        else:
            row("%s grow linearly up to 100,000" % what, "not measured (needs 100,000 and a smaller size)", None)
    if 50 in dir_runs and dir_runs[50] and dir_base is not None:
        net = statistics.median(r["exit_ms"] for r in dir_runs[50]) - dir_base
        size = os.path.getsize(dir_files[50]) / 1e6
        rate = size / (net / 1000) if net > 0 else float("inf")
        row("50 MB directive read + parse ≥ 100 MB/s", "%.0f MB/s" % rate, rate >= 100)
    else:
        row("50 MB directive read + parse ≥ 100 MB/s", "not measured (needs the 50 MB size)", None)
    lines.append("")
    return lines


# ------------------------------------------------------------------ phases


def phases(probe, programs, rounds):
    """Where the start goes: each program run under phases.so, which notes
    the start and end of the calls that an FLTK start is made of. Shown is
    the timeline of the run whose time to map is the median one, up to the
    map."""
    lib = os.path.join(probe.work, "phases.so")
    log_path = os.path.join(probe.work, "phases.log")
    out = ["## Where the start goes (bench/phases.c; the median of %d runs each)" % rounds, ""]
    for prog in programs:
        runs = []
        for _ in range(rounds):
            if os.path.exists(log_path):
                os.remove(log_path)
            os.environ["BENCH_PHASES_OUT"] = log_path
            try:
                r = probe.run(prog.argv, prog.action, preload=lib)
            finally:
                del os.environ["BENCH_PHASES_OUT"]
            if "error" in r or not os.path.exists(log_path):
                continue
            timeline = []
            trips = None
            with open(log_path) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) != 3:
                        continue
                    if parts[0].startswith("roundtrips*"):
                        trips = int(parts[0][11:])
                        continue
                    name = "XInternAtom, all %s calls" % parts[0][12:] if parts[0].startswith("XInternAtom*") \
                        else parts[0]
                    timeline.append((float(parts[1]), float(parts[2]), name))
                    if name in ("XMapWindow", "XMapRaised"):
                        break  # the start ends with the first map
            runs.append((r["map_ms"], sorted(timeline), trips))
        if not runs:
            out += ["%s: not measured" % prog.name, ""]
            continue
        runs.sort(key=lambda run: run[0])
        map_ms, timeline, trips = runs[len(runs) // 2]
        out += ["%s: exec → mapped %.1f ms in this run (under the wrappers); %s round trips to the server "
                "before the map" % (prog.name, map_ms, "?" if trips is None else trips), "",
                "| call | from, ms | to, ms | takes, ms |", "|---|---|---|---|"]
        for a, b, name in timeline:
            out.append("| %s | %.2f | %.2f | %.2f |" % (name, a, b, b - a))
        out.append("")
    out += ["Times count from exec. `loaded`: every shared library mapped and relocated. Only calls over 0.05 ms "
            "are listed; the gaps between them are the program's own work and cheaper calls. The wrappers cost a "
            "little time of their own. A round trip is a wait of libxcb to read a reply (the replies to requests sent "
            "together come back in one).", ""]
    return out


# -------------------------------------------------------------------- main


def screenshots(probe, programs, shots):
    """One run of each program held open for a screenshot of the whole screen."""
    os.makedirs(shots, exist_ok=True)
    for prog in programs:
        name = prog.name.split()[0].replace("/", "")
        path = os.path.join(shots, name + ".png")
        proc = subprocess.Popen([probe.path, "--hold", "1500", "--out", os.devnull] + probe.pin
                                + (["--click", "%d,%d" % prog.action] if isinstance(prog.action, tuple) else ["--kill"])
                                + ["--"] + prog.argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        subprocess.run(["import", "-window", "root", path], stderr=subprocess.DEVNULL)
        out, _ = proc.communicate(timeout=60)
        fields = dict(pair.partition("=")[::2] for pair in out.decode().split())
        if isinstance(prog.action, tuple) and "win" in fields:
            # Mark where the click lands, to check it against the picture.
            size, _, pos = fields["win"].partition("+")
            w, h = (int(v) for v in size.split("x"))
            x0, y0 = (int(v) for v in pos.split("+"))
            cx = x0 + (prog.action[0] if prog.action[0] >= 0 else w + prog.action[0])
            cy = y0 + (prog.action[1] if prog.action[1] >= 0 else h + prog.action[1])
            subprocess.run(["convert", path, "-fill", "red", "-draw",
                            "rectangle %d,%d %d,%d" % (cx - 1, cy - 1, cx + 1, cy + 1),
                            "-crop", "%dx%d+%d+%d" % (w + 20, h + 20, max(x0 - 10, 0), max(y0 - 10, 0)),
                            "+repage", path], stderr=subprocess.DEVNULL)
        log("%s: %s (the click marked in red), %s" % (prog.name, path, out.decode().strip()))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--work", required=True, help="directory holding the built helpers")
    ap.add_argument("--knobwork", required=True)
    ap.add_argument("--quick", action="store_true", help="few runs, small sizes, for CI")
    ap.add_argument("--runs", type=int, help="rounds of the start-up comparison")
    ap.add_argument("--shots", help="also save a screenshot of each program into this directory")
    ap.add_argument("--phases", action="store_true",
                    help="also show where the start of knobwork and of the bare FLTK program goes")
    ap.add_argument("--only-panels", action="store_true",
                    help="only the scale tables of panels (controls and menu items): no start-up comparison, "
                         "no directives")
    ap.add_argument("--only-start-up", action="store_true",
                    help="only the start-up comparison (with the steps of --variant, and --phases): no scale tables")
    ap.add_argument("--variant", action="append", default=[], metavar="LABEL=PATH",
                    help="also run this build of knobwork in every start-up round, for the table of steps")
    ap.add_argument("--server-cpu", type=int, help="the X server's CPU (set by run.sh): pins the probe and programs")
    ap.add_argument("--no-install", action="store_true", help="(handled by run.sh)")
    ap.add_argument("--no-pin", action="store_true", help="(handled by run.sh)")
    ap.add_argument("--display", help="(handled by run.sh)")
    args = ap.parse_args()

    rounds = args.runs or (3 if args.quick else 30)
    scale_rounds = 2 if args.quick else 5
    shape_sizes = {
        "grid": [10, 100] if args.quick else [10, 100, 1000, 5000, 20000, 100000],
        "column": [100, 1000] if args.quick else [1000, 10000, 100000],
        "menu": [100, 1000] if args.quick else [1000, 10000, 100000],
    }
    dir_sizes = [0.1, 1] if args.quick else [1, 10, 50]

    probe = Probe(args.work, args.server_cpu)
    w = args.work

    def make_programs():
        """The programs compared and the builds of --variant, afresh for
        each desktop (their runs are kept per desktop)."""
        programs = [
            Program("knobwork", [args.knobwork, KNOBWORK_PANEL], KNOBWORK_DONE, printed_lines),
            Program("bare FLTK", [os.path.join(w, "bare-fltk")], BARE_FLTK_DONE, printed_lines),
            Program("raw Xlib", [os.path.join(w, "raw-xlib")], (10, 10), printed_lines),
            Program("yad --form", ["yad", "--form", "--title=Ask", "--field=Name", "--field=Menu:CB",
                                   "--field=Verbose:CHK", "", "a!b!c", "FALSE"], YAD_OK, answered),
            Program("zenity --forms", ["zenity", "--forms", "--title=Ask", "--add-entry=Name", "--add-combo=Menu",
                                       "--combo-values=a|b|c", "--add-combo=Verbose", "--combo-values=off|on"],
                    ZENITY_OK, answered),
        ]
        variants = []
        for given in args.variant:
            label, _, path = given.partition("=")
            if not path:
                ap.error("--variant wants LABEL=PATH, not %r" % given)
            variants.append(Program("knobwork (%s)" % label, [path, KNOBWORK_PANEL], KNOBWORK_DONE,
                                    painted(printed_lines), label=label))
        for p in programs:
            p.check = painted(p.check)
        for p in programs + variants:
            if not shutil.which(p.argv[0]):
                p.problem = "%s not found" % p.argv[0]
        return programs, variants

    programs, variants = make_programs()
    runnable = [p for p in programs if not p.problem]
    if args.shots:
        screenshots(probe, runnable, args.shots)

    report = ["# knobwork start-up and scale benchmark" + (" (quick mode)" if args.quick else ""), ""]
    report += machine_lines(probe) + [""]

    # The start-up comparison on each desktop; `programs` stays the one of
    # the bare server, which the other tables compare against.
    by_desktop = []
    if not args.only_panels:
        for desk in desktops(args.server_cpu):
            progs, variants = (programs, variants) if not by_desktop else make_programs()
            problem = desk.problem or desk.start()
            if problem:
                log("%s: not measured: %s" % (desk.label, problem))
                report += ["## Start-up, %s: not measured: %s" % (desk.label, problem), ""]
                by_desktop.append((desk, None))
                continue
            try:
                start_up(probe, [p for p in progs if not p.problem] + [p for p in variants if not p.problem],
                         rounds, desk)
            finally:
                desk.stop()
            report += start_up_table(progs, rounds, desk)
            if variants:
                progs[0].label = "this build (%s)" % args.knobwork
                report += steps_table(progs, variants + progs[:1])
            by_desktop.append((desk, progs))
        tty_programs = terminal_programs(args.knobwork)
        terminal_start_up(TtyProbe(args.work), tty_programs, rounds)
        report += terminal_table(tty_programs, programs)
    else:
        tty_programs = []
    kw_ok = bool(programs[0].runs)

    shape_runs, dir_runs, dir_base, dir_files = {}, {}, None, {}
    if args.only_start_up:
        pass
    elif kw_ok or shutil.which(args.knobwork):
        for key in ("grid", "column", "menu"):
            lines, shape_runs[key] = scale_shape(probe, args.knobwork, SHAPES[key], shape_sizes[key], scale_rounds)
            report += lines
        if not args.only_panels:
            lines, dir_runs, dir_base, dir_files = scale_directives(probe, args.knobwork, dir_sizes, scale_rounds)
            report += lines
    else:
        report += ["## Scale", "", "not measured: %s" % (programs[0].problem or "knobwork not found"), ""]
    report += targets(programs, by_desktop, tty_programs, shape_runs, dir_runs, dir_base, dir_files, args.quick)
    if args.phases:
        report += phases(probe, [p for p in programs[:2] if p.runs], 3 if args.quick else 10)
    report.append("- load average at end: %s" % " ".join("%.2f" % x for x in os.getloadavg()))
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())

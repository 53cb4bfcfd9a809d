#include "host/tty/Terminal.h"

#include "host/storage/StandardOutput.h"
#include "host/tty/Curses.h"
#include "host/tty/Signals.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cwchar>
#include <iterator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

namespace host::tty {

struct Terminal::Modes {
    termios modes;
};

namespace {

// Keys of our own for the two ends of a bracketed paste.
constexpr int kPasteBegin = KEY_MAX + 1;
constexpr int kPasteEnd = KEY_MAX + 2;
// Alt-B and Alt-F, which come as Escape and the letter.
constexpr int kWordLeft = KEY_MAX + 3;
constexpr int kWordRight = KEY_MAX + 4;

// How long the lines held back may wait for a slow reader when a signal
// ends the run.
constexpr int kGraceMilliseconds = 1000;

// How long the rest of a key's sequence may keep the terminal waiting.
constexpr int kEscapeDelayMilliseconds = 25;

// A capability string, or null when the terminal has none of that name.
const char* capability(const char* name)
{
    char* value = tigetstr(const_cast<char*>(name));
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool hasCapability(const char* name)
{
    const char* value = capability(name);
    return value && *value;
}

enum : short { kPairFocus = 1, kPairField, kPairFilled, kPairTitle, kPairList };

// Sequences that terminals send for keys their terminfo entry may not
// name (tmux sends these whatever TERM says).
struct KnownKey {
    const char* sequence;
    int code;
};
const KnownKey kKnownKeys[] = {
    {"\033b", kWordLeft},
    {"\033f", kWordRight},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
    {"\033[Z", KEY_BTAB},
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},
    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},
};

} // namespace

bool Terminal::Present()
{
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

void Terminal::TakeSignals()
{
    signals::take();
}

void Terminal::HoldSignals(bool hold)
{
    signals::hold(hold);
}

int Terminal::SignalFd()
{
    return signals::descriptor();
}

Terminal& Terminal::Get()
{
    static Terminal terminal;
    return terminal;
}

bool Terminal::Open(std::string* problem)
{
    problem->clear();
    if (fOpen)
        return true;
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *problem = "knobwork: cannot open the terminal /dev/tty: " + std::string(strerror(errno));
        return false;
    }
    const char* type = getenv("TERM");
    std::string name = type && *type ? type : "";
    // Asked first on its own, so that nothing is written to a terminal
    // that cannot take a panel.
    int status = 0;
    if (name.empty()) {
        *problem = "knobwork: cannot draw in the terminal: TERM is not set";
    } else if (setupterm(name.c_str(), fd, &status) != OK) {
        *problem = "knobwork: cannot draw in the terminal \"" + name + "\": "
            + (status == 1 ? "it is a hard-copy terminal" : "no terminfo entry describes it");
    } else if (!hasCapability("cup")) {
        *problem
            = "knobwork: cannot draw in the terminal \"" + name + "\": it cannot move its cursor";
    }
    if (cur_term) {
        del_curterm(cur_term);
        cur_term = nullptr;
    }
    if (!problem->empty()) {
        close(fd);
        return false;
    }

    fModes = new Modes;
    tcgetattr(fd, &fModes->modes);
    FILE* out = fdopen(fd, "w");
    // ncurses reads the keys from a pipe that this side fills (feed), with
    // only whole sequences.
    int keyPipe[2] = {-1, -1};
    FILE* in = pipe2(keyPipe, O_CLOEXEC | O_NONBLOCK) == 0 ? fdopen(keyPipe[0], "r") : nullptr;
    SCREEN* screen = out && in ? newterm(name.c_str(), out, in) : nullptr;
    if (!screen) {
        if (out)
            fclose(out);
        if (in)
            fclose(in);
        else if (keyPipe[0] >= 0)
            close(keyPipe[0]);
        if (keyPipe[1] >= 0)
            close(keyPipe[1]);
        delete fModes;
        fModes = nullptr;
        *problem = "knobwork: cannot draw in the terminal \"" + name + "\"";
        return false;
    }
    set_term(screen);
    fFd = fd;
    fFeed = keyPipe[1];
    fScreen = screen;
    fIn = in;
    fOut = out;
    fOpen = true;
    holdAnswers();

    cbreak();
    noecho();
    nonl();
    // Ctrl-S and Ctrl-Q are keys of the panel's, not the flow control that
    // would freeze it until Ctrl-Q; ncurses keeps these modes as its own.
    termios modes;
    if (tcgetattr(fd, &modes) == 0) {
        modes.c_iflag &= ~tcflag_t(IXON | IXOFF);
        tcsetattr(fd, TCSANOW, &modes);
        def_prog_mode();
    }
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    // A lone Escape is told from the start of a key's sequence by a pause
    // (the default second feels like a hang). The pause is KeyBytes': what
    // reaches ncurses is whole, so it need not wait for the rest itself.
    set_escdelay(0);
    curs_set(0);
    for (const KnownKey& known : kKnownKeys) {
        if (key_defined(known.sequence) == 0)
            define_key(known.sequence, known.code);
    }

    fColours = has_colors();
    if (fColours) {
        start_color();
        use_default_colors();
        // The focus is bold yellow on blue: bold black, which terminals
        // draw as grey, would be the hardest thing on the screen to read.
        init_pair(kPairFocus, COLOR_YELLOW, COLOR_BLUE);
        init_pair(kPairField, COLOR_WHITE, COLOR_BLUE);
        init_pair(kPairFilled, COLOR_CYAN, -1);
        init_pair(kPairTitle, COLOR_WHITE, COLOR_BLUE);
        init_pair(kPairList, COLOR_BLACK, COLOR_WHITE);
    }

    mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0);

    const char* pasteOn = capability("BE");
    const char* pasteOff = capability("BD");
    if (pasteOn && pasteOff) {
        const char* begin = capability("PS");
        const char* end = capability("PE");
        define_key(begin ? begin : "\033[200~", kPasteBegin);
        define_key(end ? end : "\033[201~", kPasteEnd);
        fputs(pasteOn, out);
        fflush(out);
        fPasting = true;
        fPasteOff = pasteOff;
    }
    fBytes = new KeyBytes(kEscapeDelayMilliseconds, [](const std::string& sequence) {
        if (key_defined(sequence.c_str()) > 0)
            return true;
        // A mouse report: the terminal's prefix for it, and its data.
        return sequence.size() > 3 && key_defined(sequence.substr(0, 3).c_str()) == KEY_MOUSE;
    });
    // What a fault leaves the terminal as: plain text, the cursor shown,
    // the screen of before, no pastes or mouse reports, and its modes.
    std::string leave;
    for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
        if (const char* value = capability(name))
            leave += value;
    }
    if (fPasting)
        leave += fPasteOff;
    if (hasCapability("kmous"))
        leave += "\033[?1000l\033[?1006l";
    signals::rescueOnFault(fd, fModes->modes, leave);
    return true;
}

int Terminal::Close()
{
    if (!fOpen)
        return 0;
    restoreScreen();
    // A signal that came at the very end still finds the answers it would
    // have found in a window: out, as far as the reader takes them.
    if (int signalled = pendingEnd())
        endBy(signalled);
    GiveSignalsBack();
    return writeHeld();
}

void Terminal::restoreScreen()
{
    fOpen = false;
    signals::noRescue();
    FILE* out = static_cast<FILE*>(fOut);
    if (fPasting) {
        fputs(fPasteOff.c_str(), out);
        fflush(out);
        fPasting = false;
    }
    mousemask(0, nullptr);
    endwin();
    delscreen(static_cast<SCREEN*>(fScreen));
    fScreen = nullptr;
    // Exactly the modes found, whatever ncurses made of them.
    tcsetattr(fFd, TCSADRAIN, &fModes->modes);
    delete fModes;
    fModes = nullptr;
    fclose(out);
    fclose(static_cast<FILE*>(fIn));
    fOut = fIn = nullptr;
    fFd = -1;
    close(fFeed);
    fFeed = -1;
    delete fBytes;
    fBytes = nullptr;
}

int Terminal::pendingEnd()
{
    signalfd_siginfo info;
    while (signals::descriptor() >= 0
        && read(signals::descriptor(), &info, sizeof info) == ssize_t(sizeof info)) {
        int number = int(info.ssi_signo);
        if (signals::ends(number))
            return number;
    }
    return 0;
}

void Terminal::GiveSignalsBack()
{
    signals::giveBack();
}

int Terminal::writeHeld()
{
    if (fHeld < 0)
        return 0;
    fflush(stdout);
    dup2(fSavedOut, STDOUT_FILENO);
    close(fSavedOut);
    fSavedOut = -1;
    std::string rest;
    char buffer[65536];
    ssize_t count;
    while ((count = pread(fHeld, buffer, sizeof buffer, fForwarded)) > 0) {
        rest.append(buffer, size_t(count));
        fForwarded += count;
    }
    close(fHeld);
    fHeld = -1;
    if (fWriteError != 0)
        return fWriteError;
    // As every answer is written: whole lines, and a reader that has gone
    // away is no error.
    int error = writeLines(rest.data(), rest.size());
    // Answers held for the terminal itself find it gone: the run ends as
    // a hang-up, not as a write error told to nobody.
    if (fOutIsTerminal && (error == EIO || error == ENXIO || error == EBADF))
        endBySignal(SIGHUP);
    return error == EPIPE ? 0 : error;
}

void Terminal::holdAnswers()
{
    struct stat outStat, ttyStat;
    if (fstat(STDOUT_FILENO, &outStat) != 0 || fstat(fFd, &ttyStat) != 0)
        return;
    int held = memfd_create("knobwork-answers", MFD_CLOEXEC);
    if (held < 0)
        return;
    fflush(stdout);
    fSavedOut = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fSavedOut < 0) {
        close(held);
        return;
    }
    fOutIsTerminal = S_ISCHR(outStat.st_mode) && outStat.st_rdev == ttyStat.st_rdev;
    dup2(held, STDOUT_FILENO);
    fHeld = held;
    fForwarded = 0;
}

// Writes held bytes from fForwarded on, in writes of whole lines of at most
// a pipe's atomic size (a pipe takes such a write whole or not at all, so a
// reader sees a line whole or not yet). Waits for standard output to take
// them: forever (wait < 0), not at all (0), or so many milliseconds in all.
// While it waits, a signal that ends the run is noted and leaves the lines
// the grace to go; a second one ends the waiting at once. Returns the first
// such signal, or 0.
int Terminal::forward(int wait)
{
    using Clock = std::chrono::steady_clock;
    char buffer[PIPE_BUF];
    int signalled = 0;
    auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, wait));
    for (;;) {
        ssize_t count = pread(fHeld, buffer, sizeof buffer, fForwarded);
        if (count <= 0)
            return signalled;
        // Up to the last line end the block holds, when it holds one.
        if (const void* end = memrchr(buffer, '\n', size_t(count)))
            count = static_cast<const char*>(end) - buffer + 1;
        int timeout = -1;
        if (wait == 0)
            timeout = 0;
        else if (wait > 0)
            timeout = int(std::max<long>(0,
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count()));
        pollfd fds[2]
            = {{fSavedOut, POLLOUT, 0}, {wait != 0 ? signals::descriptor() : -1, POLLIN, 0}};
        int polled = poll(fds, 2, timeout);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return signalled;
        if (fds[1].revents) {
            signalfd_siginfo info;
            while (read(signals::descriptor(), &info, sizeof info) == ssize_t(sizeof info)) {
                int number = int(info.ssi_signo);
                if (!signals::ends(number))
                    continue;
                if (signalled)
                    return signalled;
                signalled = number;
                if (wait < 0) {
                    wait = kGraceMilliseconds;
                    deadline = Clock::now() + std::chrono::milliseconds(wait);
                }
            }
            continue;
        }
        ssize_t written = write(fSavedOut, buffer, size_t(count));
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0) {
            // What is left is lost: a reader that has gone wants no more,
            // and any other failure is told at the end of the run.
            if (errno != EPIPE && fWriteError == 0)
                fWriteError = errno;
            struct stat held;
            if (fstat(fHeld, &held) == 0)
                fForwarded = held.st_size;
            return signalled;
        }
        fForwarded += written;
    }
}

void Terminal::ForwardAnswers()
{
    if (fHeld < 0 || fOutIsTerminal)
        return;
    fflush(stdout);
    forward(0);
}

bool Terminal::ReadInput()
{
    if (!fOpen)
        return true;
    char buffer[PIPE_BUF];
    ssize_t count = read(fFd, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (count <= 0)
        return false;
    fBytes->Add(buffer, size_t(count), KeyBytes::Clock::now());
    feed();
    return true;
}

void Terminal::Tick()
{
    if (!fOpen)
        return;
    fBytes->Tick(KeyBytes::Clock::now());
    feed();
}

int Terminal::MillisecondsToWait() const
{
    return fOpen ? fBytes->MillisecondsToWait(KeyBytes::Clock::now()) : -1;
}

// Passes on one block of what KeyBytes let go, at most what a pipe takes
// at once: ncurses has read the pipe empty before each call. False when
// nothing went.
bool Terminal::feed()
{
    std::string bytes = fBytes->Take(PIPE_BUF);
    if (bytes.empty())
        return false;
    ssize_t written = write(fFeed, bytes.data(), bytes.size());
    return written > 0;
}

bool Terminal::Read(Key* key)
{
    if (!fOpen)
        return false;
    *key = Key();
    for (;;) {
        wint_t ch = 0;
        int got = wget_wch(stdscr, &ch);
        if (got == ERR) {
            if (feed())
                continue;
            return false;
        }
        if (got == KEY_CODE_YES) {
            switch (ch) {
                case KEY_ENTER:
                    key->kind = Key::Enter;
                    return true;
                case KEY_BTAB:
                    key->kind = Key::BackTab;
                    return true;
                case KEY_BACKSPACE:
                    key->kind = Key::Backspace;
                    return true;
                case KEY_DC:
                    key->kind = Key::Delete;
                    return true;
                case KEY_LEFT:
                    key->kind = Key::Left;
                    return true;
                case KEY_RIGHT:
                    key->kind = Key::Right;
                    return true;
                case KEY_UP:
                    key->kind = Key::Up;
                    return true;
                case KEY_DOWN:
                    key->kind = Key::Down;
                    return true;
                case KEY_HOME:
                    key->kind = Key::Home;
                    return true;
                case KEY_END:
                    key->kind = Key::End;
                    return true;
                case KEY_PPAGE:
                    key->kind = Key::PageUp;
                    return true;
                case KEY_NPAGE:
                    key->kind = Key::PageDown;
                    return true;
                case kWordLeft:
                    key->kind = Key::WordLeft;
                    return true;
                case kWordRight:
                    key->kind = Key::WordRight;
                    return true;
                case kPasteBegin:
                    key->kind = Key::PasteBegin;
                    return true;
                case kPasteEnd:
                    key->kind = Key::PasteEnd;
                    return true;
                case KEY_RESIZE:
                    continue; // the loop reads SIGWINCH itself
                case KEY_MOUSE: {
                    MEVENT event;
                    if (getmouse(&event) != OK)
                        continue;
                    key->row = event.y;
                    key->column = event.x;
                    if (event.bstate & BUTTON1_PRESSED)
                        key->kind = Key::Click;
                    else if (event.bstate & BUTTON4_PRESSED)
                        key->kind = Key::WheelUp;
                    else if (event.bstate & BUTTON5_PRESSED)
                        key->kind = Key::WheelDown;
                    else
                        continue;
                    return true;
                }
                default:
                    continue; // a key the panel has no use for
            }
        }
        // Enter and Tab keep their character, for a paste.
        switch (ch) {
            case L'\r':
            case L'\n':
                key->kind = Key::Enter;
                key->text = char(ch);
                return true;
            case L'\t':
                key->kind = Key::Tab;
                key->text = "\t";
                return true;
            case 27:
                key->kind = Key::Escape;
                return true;
            case 1: // Ctrl-A and Ctrl-E, as in a shell's line
                key->kind = Key::Home;
                return true;
            case 5:
                key->kind = Key::End;
                return true;
            case 21:
                key->kind = Key::KillToStart;
                return true;
            case 11:
                key->kind = Key::KillToEnd;
                return true;
            case 23:
                key->kind = Key::KillWordBefore;
                return true;
            case 127:
            case 8:
                key->kind = Key::Backspace;
                return true;
            case 12:
                key->kind = Key::Redraw;
                return true;
            default:
                break;
        }
        if (ch < 32 || (ch >= 0x80 && ch <= 0x9f))
            continue; // other control characters
        key->kind = Key::Text;
        key->text = utf8Of(wchar_t(ch));
        if (key->text.empty())
            continue;
        return true;
    }
}

int Terminal::Rows() const
{
    return fOpen ? LINES : 0;
}

int Terminal::Columns() const
{
    return fOpen ? COLS : 0;
}

unsigned long Terminal::AttributesOf(Look look) const
{
    auto pick = [this](attr_t coloured, attr_t plain) {
        return static_cast<unsigned long>(fColours ? coloured : plain);
    };
    switch (look) {
        case Look::Plain:
            return A_NORMAL;
        case Look::Title:
            return pick(COLOR_PAIR(kPairTitle) | A_BOLD, A_REVERSE | A_BOLD);
        case Look::Label:
            return A_NORMAL;
        // Underlined also in colour, so that fields one below the other
        // stay apart instead of running together into one block.
        case Look::Field:
            return pick(COLOR_PAIR(kPairField) | A_UNDERLINE, A_UNDERLINE);
        case Look::FieldFocus:
            return pick(COLOR_PAIR(kPairFocus) | A_UNDERLINE | A_BOLD, A_UNDERLINE | A_BOLD);
        case Look::Button:
            return A_BOLD;
        case Look::ButtonFocus:
            return pick(COLOR_PAIR(kPairFocus) | A_BOLD, A_REVERSE | A_BOLD);
        case Look::Mark:
            return A_BOLD;
        case Look::MarkFocus:
            return pick(COLOR_PAIR(kPairFocus) | A_BOLD, A_REVERSE | A_BOLD);
        case Look::Track:
            return A_NORMAL;
        case Look::TrackFilled:
            return pick(COLOR_PAIR(kPairFilled) | A_BOLD, A_BOLD);
        case Look::Thumb:
            return A_REVERSE;
        case Look::ThumbFocus:
            return pick(COLOR_PAIR(kPairFocus) | A_BOLD, A_REVERSE | A_BOLD);
        case Look::List:
            return pick(COLOR_PAIR(kPairList), A_REVERSE);
        case Look::ListChosen:
            return pick(COLOR_PAIR(kPairFocus) | A_BOLD, A_BOLD);
        case Look::Disabled:
            return A_DIM;
    }
    return A_NORMAL;
}

Terminal::Signalled Terminal::ReadSignals()
{
    Signalled result = Signalled::Nothing;
    if (signals::descriptor() < 0)
        return result;
    signalfd_siginfo info;
    while (read(signals::descriptor(), &info, sizeof info) == ssize_t(sizeof info)) {
        int signal = int(info.ssi_signo);
        if (signals::ends(signal))
            endBy(signal);
        if (signal == SIGWINCH && fOpen) {
            resize();
            result = Signalled::Resized;
        } else if (signal == SIGTSTP) {
            suspend();
            result = Signalled::Continued;
        } else if (signal == SIGCONT && result == Signalled::Nothing) {
            result = Signalled::Continued;
        }
    }
    return result;
}

void Terminal::resize()
{
    winsize size{};
    if (ioctl(fFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
}

void Terminal::suspend()
{
    if (fOpen)
        endwin();
    if (fModes)
        tcsetattr(fFd, TCSADRAIN, &fModes->modes);
    // Stops here as the shell expects, and goes on when continued.
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, SIGTSTP);
    std::signal(SIGTSTP, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &one, nullptr);
    if (fOpen) {
        resize();
        clearok(curscr, TRUE);
        refresh();
    }
}

void Terminal::endBy(int signal, bool passAnswersOn)
{
    if (fOpen)
        restoreScreen();
    // The answers held go first, whole lines only; a reader that has
    // stopped reading keeps the run from ending no longer than a second.
    if (fHeld >= 0) {
        fflush(stdout);
        if (passAnswersOn)
            forward(kGraceMilliseconds);
        dup2(fSavedOut, STDOUT_FILENO);
    }
    fflush(nullptr);
    endBySignal(signal);
}

bool Terminal::WriteFailed() const
{
    return fOpen && ferror(static_cast<FILE*>(fOut));
}

void Terminal::HungUp()
{
    endBy(SIGHUP, false);
}

} // namespace host::tty

// The terminal a panel is drawn on: the controlling terminal, /dev/tty,
// through ncurses, and never standard input or output, so that the answers
// can go to a pipe or a command substitution while the keys come from the
// user.
//
// While the panel is up, what is written to standard output is held and
// passed on by the loop once the windows have settled (see ForwardAnswers):
// a reader that echoes each line to the terminal at once then writes after
// the panel is gone, not into its screen, and the lines of a button that
// leaves the panel open still arrive at its press. When standard output is
// that same terminal, everything is held until the terminal is restored, so
// the answers are not lost with the panel's screen.
//
// The terminal is left as it was found on every way out: Close restores
// its modes (as `stty -g` shows them) and its screen; a signal that ends
// the run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) restores it, lets the answers
// held go as far as the reader takes them within a second (whole lines
// only), and ends the process by that signal, as it would have without a
// panel. Those signals, and SIGWINCH, SIGTSTP and SIGCONT, are blocked in
// every thread and read by the loop's thread from SignalFd, so the terminal
// is only ever touched by that thread, between two drawings; once it is
// restored they are given back as the process got them.
//
// Everything here runs on the loop's thread, with the native lock held.
#pragma once

#include "host/tty/Key.h"
#include "host/tty/KeyBytes.h"

#include <sys/types.h>

#include <string>

namespace host::tty {

enum class Look {
    Plain,
    Title,
    Label,
    Field,
    FieldFocus,
    Button,
    ButtonFocus,
    Mark, // the mark of a check box, the arrow of a menu
    MarkFocus,
    Track, // a slider's bar
    TrackFilled,
    Thumb,
    ThumbFocus,
    List, // an open menu's items
    ListChosen,
    Disabled,
};

class Terminal {
public:
    // Whether the process has a controlling terminal that opens.
    static bool Present();

    // Blocks the signals named above in the calling thread, so that every
    // thread started afterwards has them blocked too, and opens SignalFd.
    // Call it once, before any thread starts. GiveSignalsBack undoes it in
    // the calling thread, as the process got them: when another driver is
    // chosen, or once the terminal is restored.
    static void TakeSignals();
    static void GiveSignalsBack();
    static int SignalFd();
    // Blocks (true) or unblocks (false) the signals taken in the calling
    // thread alone, leaving how they act as the process got them.
    static void HoldSignals(bool hold);

    static Terminal& Get();

    // Sets the screen up. False when the terminal cannot show a panel
    // (unknown type, or one that cannot move its cursor); *problem then
    // holds one line for standard error and the terminal is untouched.
    bool Open(std::string* problem);
    bool IsOpen() const { return fOpen; }
    // At the end of the run: restores the terminal, gives the signals back
    // as the process got them, and writes the answers still held as every
    // answer is written. Returns 0, or the errno of a write of the answers
    // that failed (meanwhile or now). Does nothing when it is not open.
    int Close();

    // The terminal's keys: once poll finds InputFd readable, ReadInput takes
    // what came (false when the terminal has gone: end of file or a read
    // that fails for good); Read then gives the keys one by one (false when
    // none is left). A sequence held back whole (see KeyBytes) goes on at
    // Tick, MillisecondsToWait after the last byte of it came.
    int InputFd() const { return fFd; }
    bool ReadInput();
    bool Read(Key* key);
    void Tick();
    int MillisecondsToWait() const;

    int Rows() const;
    int Columns() const;
    bool HasColours() const { return fColours; }
    // The attributes (and colour pair) that draw a look.
    unsigned long AttributesOf(Look look) const;

    // What the signals read from SignalFd ask for. A signal that ends the
    // run restores the terminal and ends the process before this returns.
    enum class Signalled { Nothing, Resized, Continued };
    Signalled ReadSignals();

    // Whether a write to the terminal has failed: it has gone under the run.
    bool WriteFailed() const;
    // The terminal was closed under the run, or a read or write of it
    // failed for good: the terminal is restored as far as it still can be,
    // no answer is written, and the process ends as by SIGHUP.
    [[noreturn]] void HungUp();

    // Passes on what was written to standard output since the last time,
    // as far as the reader takes it without waiting. Call it only when no
    // window is handling a message and none has one waiting or is closing:
    // lines that a closing panel wrote then wait until the terminal is
    // restored.
    void ForwardAnswers();

private:
    Terminal() = default;
    void holdAnswers();
    void restoreScreen();
    // An ending signal that is waiting on SignalFd, or 0.
    int pendingEnd();
    int writeHeld();
    int forward(int wait);
    bool feed();
    void resize();
    void suspend();
    [[noreturn]] void endBy(int signal, bool passAnswersOn = true);

    bool fOpen = false;
    int fFd = -1;
    void* fScreen = nullptr; // the ncurses SCREEN
    void* fIn = nullptr;     // the FILE*s ncurses reads and writes
    void* fOut = nullptr;
    int fFeed = -1; // the pipe ncurses reads the keys' bytes from
    KeyBytes* fBytes = nullptr;
    bool fColours = false;
    bool fPasting = false; // the terminal was asked for bracketed paste
    std::string fPasteOff;
    int fSavedOut = -1;          // standard output while answers are held
    int fHeld = -1;              // the file holding them
    off_t fForwarded = 0;        // how much of it has been passed on
    bool fOutIsTerminal = false; // standard output is this terminal
    int fWriteError = 0;         // of a failed write of the held answers
    struct Modes;
    Modes* fModes = nullptr; // the terminal's modes as found
};

} // namespace host::tty

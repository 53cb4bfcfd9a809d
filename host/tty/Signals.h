// The signals the terminal driver takes over from the process, and what a
// fault does to the terminal before the process ends by it.
//
// Taken, that is blocked in every thread and read by the loop from one
// descriptor: every signal whose default ends the process and that comes
// from outside it (a hang-up, kill, a timer, a CPU limit), except those the
// process was started with ignored, which stay ignored; and SIGWINCH,
// SIGTSTP and SIGCONT. SIGPIPE and SIGXFSZ are ignored by main, so that a
// write to a reader that has gone or past the file-size limit fails as a
// write.
//
// A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS) cannot
// wait for the loop: while the terminal is open, a handler sets its modes
// back and leaves its screen, with calls safe in a handler alone, and hands
// the signal on to whoever had it before (the default end, or a sanitizer's
// report).
#pragma once

#include <string>

#include <termios.h>

namespace host::tty::signals {

// Blocks the signals taken in the calling thread and opens the descriptor
// they are read from. Once, before any thread starts.
void take();
// The descriptor (signalfd), or -1 before take.
int descriptor();
// Blocks (true) or unblocks (false) them in the calling thread alone.
void hold(bool hold);
// Unblocks them in the calling thread, as the process got them.
void giveBack();
// Whether a signal read from the descriptor ends the run.
bool ends(int signal);

// While the terminal is open: what a fault writes to it (leave) and the
// modes it sets back.
void rescueOnFault(int fd, const termios& modes, const std::string& leave);
void noRescue();

} // namespace host::tty::signals

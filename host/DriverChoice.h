// Where the panel is drawn: in an X window (the FLTK driver) or on the
// controlling terminal (the terminal driver). The choice is made once, at
// start, before the application runs, and never changes.
#pragma once

namespace host {

// First in main, before any thread starts (once the standard descriptors
// are taken): the signals the terminal driver takes over are held in every
// thread to come.
void prepareDrivers();

// While the command line is read, after prepareDrivers: in the calling
// thread the signals held for the terminal act as the process got them, so
// that SIGINT, SIGTERM or SIGHUP ends a read of the directive that blocks
// (a FIFO that nobody writes, a standard input that never ends) with the
// status it gives. Nothing is open yet that would need restoring.
class SignalsDuringScan {
public:
    SignalsDuringScan();
    ~SignalsDuringScan();
    SignalsDuringScan(const SignalsDuringScan&) = delete;
    SignalsDuringScan& operator=(const SignalsDuringScan&) = delete;
};

// Once the command line is read: the terminal when asked for, or when
// DISPLAY is unset or empty and the controlling terminal (/dev/tty) opens;
// X otherwise, also when DISPLAY names a display that does not open (that
// is worth telling), and when there is neither a display nor a terminal.
// The X driver's slow start begins here, ahead (prepareDefaultDriver), and
// nothing of X is loaded before: the executable's X driver is a module
// that is loaded only then. Nothing is opened here: the chosen side opens
// when the first window shows. True when it is the terminal.
bool chooseDriver(bool terminalAsked);

} // namespace host

// Where the panel is drawn: in an X window (the FLTK driver) or on the
// controlling terminal (the terminal driver). The choice is made once, at
// start, before the application runs, and never changes.
#pragma once

namespace host {

// The terminal when asked for, or when DISPLAY is unset or empty and the
// controlling terminal (/dev/tty) opens; X otherwise, also when DISPLAY
// names a display that does not open (that is worth telling), and when
// there is neither a display nor a terminal. Nothing is opened here: the
// chosen side opens when the first window shows. True when it is the
// terminal.
bool chooseDriver(bool terminalAsked);

} // namespace host

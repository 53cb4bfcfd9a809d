// ncurses with its wide-character functions, for the terminal driver's own
// sources. Nothing outside host/tty includes it.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

// term.h defines short macros for every capability; the ones that clash
// with names of ours go.
#undef lines
#undef columns
#undef tab
#undef bell

// The input method is opened after the first window is on the screen, not
// when the display is opened. Under a UTF-8 locale, opening it reads the
// locale's whole Compose table, and FLTK's own input context would also
// build a font set of core fonts for every charset of the locale: together
// most of a start. Nothing needs either before a window can take keys.
//
// Keys are not lost for it: the method is opened on the loop's thread right
// after the first window's map has been sent and before any further event is
// read, so every key typed into the window, however early, goes through the
// input context (accents, dead keys, compose sequences). The context follows
// the window that has FLTK's focus and is dropped when its window goes. The
// key map is read at the same moment, with notice of its changes in place,
// so a key bound by another client while the first keys are typed (a tool
// typing a character the keyboard lacks) is looked up with its binding.
#pragma once

namespace host {

// Opens FLTK's display (once, with the native lock held) with FLTK's own
// input method held back, and arranges for the real one to open once a
// window is shown. A display that cannot be opened is fatal, in FLTK's
// words ("Can't open display: NAME").
void openDisplayDeferringInputMethod();

// Puts the input context in place for the window that takes the keys now,
// not at the loop's next wait: called right behind a new window's first
// frame, because the loop may read and dispatch more events in the same
// turn, and keys typed at the map are among them. With the native lock held.
void followKeyWindowNow();

// True while our input context is in place for a shown window. Takes the
// native lock.
bool inputMethodReady();

} // namespace host

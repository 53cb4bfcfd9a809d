// The menu of a text field, opened by the right button or the Menu key, as
// desktops offer it: Undo, Cut, Copy, Paste, Delete and Select All, each
// dimmed where it has nothing to do. A hidden text (a password) never
// offers Cut or Copy: its text does not leave the field.
#pragma once

class Fl_Input;

namespace host {

// Opens the menu at (x, y) in the input's window and does what the user
// picks there; Escape or a click elsewhere picks nothing. Runs the
// pop-up's own loop. Called on the loop's thread, with the native lock
// held.
void openFieldMenu(Fl_Input* input, int x, int y);

} // namespace host

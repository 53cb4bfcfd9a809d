// What the terminal driver's parts ask of its loop (TtyLoop.cpp): a drawing
// at its next turn, and the stack of forms on the screen, the last one
// shown drawn and given the keys. Called with the native lock held.
#pragma once

namespace host::tty {

class Form;

// Something changed: the top form is drawn at the loop's next turn.
void requestDrawing();

// The loop's thread only: a form shows (the terminal opens on first need,
// and with none that can show a panel the process ends with one line and
// status 1), goes, or comes to the top.
void showForm(Form* form);
void hideForm(Form* form);

} // namespace host::tty

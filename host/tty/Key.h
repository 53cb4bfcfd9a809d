// One thing the user did at the terminal, as the terminal driver reads it:
// a typed or pasted piece of text, a named key, a click of the first mouse
// button or a turn of the wheel at a cell of the screen.
#pragma once

#include <cstddef>
#include <string>

namespace host::tty {

struct Key {
    enum Kind {
        None,
        Text,  // text holds the characters, UTF-8
        Enter, // text holds the character that came, CR or LF
        Tab,
        BackTab,
        Escape,
        Backspace,
        Delete,
        Left,
        Right,
        Up,
        Down,
        Home,           // also Ctrl-A
        End,            // also Ctrl-E
        WordLeft,       // Alt-B
        WordRight,      // Alt-F
        KillToStart,    // Ctrl-U
        KillToEnd,      // Ctrl-K
        KillWordBefore, // Ctrl-W
        PageUp,
        PageDown,
        PasteBegin, // the terminal's bracketed paste starts
        PasteEnd,
        Click, // row and column on the screen
        WheelUp,
        WheelDown,
        Redraw, // Ctrl+L: the screen is drawn anew
    };
    Kind kind = None;
    std::string text;
    int row = 0;
    int column = 0;

    bool IsSpace() const { return kind == Text && text == " "; }
};

// Moves the highlight of a list of count entries as the key asks: Up and
// Down by one, Home and End to the ends, Page Up and Page Down by a page.
// False, and nothing moves, for any other key.
bool moveInList(const Key& key, size_t count, size_t page, size_t* hot);

} // namespace host::tty

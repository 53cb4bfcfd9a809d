// The keys read from the terminal that the panel has not taken yet. The
// loop hands them on one at a time, each only once the windows have done
// all that the one before asked of them (see TtyLoop.cpp): a key that
// presses Done, Cancel or a button is answered with the panel as it was at
// that key, and the keys that came behind it in the same burst never reach
// a panel that is closing.
//
// A bracketed paste is gathered here into one typed text, made one line as
// a field takes it: its line breaks become blanks, and nothing in it acts
// (Enter, Tab, Escape). A start marker inside a paste is part of the text;
// a paste whose end marker does not come within a quiet second (a terminal
// that sent only the start) ends there, so that the keys after it act again.
#pragma once

#include "host/tty/Key.h"

#include <chrono>
#include <deque>
#include <string>

namespace host::tty {

class KeyQueue {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kQuietPasteMilliseconds = 1000;

    // A key as the terminal gave it, at the time it was read.
    void Add(const Key& key, Clock::time_point now);
    // Ends a paste that has been quiet for a second by now.
    void Tick(Clock::time_point now);
    // How long until a paste under way would end: -1 when none is.
    int MillisecondsToWait(Clock::time_point now) const;

    bool Empty() const { return fKeys.empty(); }
    Key Take();

private:
    void endPaste();

    std::deque<Key> fKeys;
    bool fPasting = false;
    std::string fPasted;
    Clock::time_point fPasteHeard;
};

} // namespace host::tty

// The bytes the terminal sends, on their way to ncurses, which turns them
// into keys: an escape sequence is passed on only once it is whole, so that
// ncurses never reads a sequence cut short. One that stays cut for the
// escape delay (the terminal sent only its start, or a link lost the rest),
// or that breaks the form every sequence has, is dropped, so that the keys
// after it are read as themselves: neither taken into a mouse report nor
// turned into an Escape. So is a whole sequence that names no key the
// terminal has (ncurses would give it as an Escape and the bytes after it).
// A lone Escape goes on once the delay is over.
//
// The forms known: CSI (Escape, '[', parameter and intermediate bytes, one
// final byte), the X10 mouse report (Escape, "[M" and three bytes of any
// value), the Linux console's function keys (Escape, "[[" and one letter),
// SS3 (Escape, 'O', one byte), and Escape before any other byte (Alt and
// that key).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace host::tty {

class KeyBytes {
public:
    using Clock = std::chrono::steady_clock;

    // isKey tells whether a whole sequence of two bytes or more is a key.
    KeyBytes(int escapeDelayMilliseconds, std::function<bool(const std::string&)> isKey)
        : fDelay(escapeDelayMilliseconds),
          fIsKey(std::move(isKey))
    {
    }

    // Bytes as read from the terminal, at the time they were read. A
    // sequence left cut since before the delay ran out is dropped first.
    void Add(const char* bytes, size_t length, Clock::time_point now);
    // Drops a cut sequence, or passes on a lone Escape, once the delay is
    // over.
    void Tick(Clock::time_point now);
    // How long until Tick has something to do: -1 when nothing is held.
    int MillisecondsToWait(Clock::time_point now) const;

    // Takes at most most bytes of what can go on, ending with a whole
    // sequence and a whole UTF-8 character.
    std::string Take(size_t most);
    bool HasReady() const { return !fReady.empty(); }

private:
    void take(unsigned char byte);
    void endSequence(bool keep);

    int fDelay;
    std::function<bool(const std::string&)> fIsKey;
    std::string fReady;
    std::string fHeld; // the sequence begun and not yet whole
    Clock::time_point fHeard;
};

} // namespace host::tty

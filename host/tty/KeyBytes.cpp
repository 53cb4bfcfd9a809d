#include "host/tty/KeyBytes.h"

#include <algorithm>

namespace host::tty {

namespace {

constexpr unsigned char kEscape = 0x1b;
// No key's sequence is longer; one that grows past this is not a key's.
constexpr size_t kLongestSequence = 64;

bool isParameterOrIntermediate(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x3f;
}

bool isFinal(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0x7e;
}

} // namespace

void KeyBytes::Add(const char* bytes, size_t length, Clock::time_point now)
{
    Tick(now);
    for (size_t i = 0; i < length; i++)
        take(static_cast<unsigned char>(bytes[i]));
    if (!fHeld.empty())
        fHeard = now;
}

void KeyBytes::Tick(Clock::time_point now)
{
    if (!fHeld.empty() && MillisecondsToWait(now) == 0)
        endSequence(fHeld.size() == 1); // only a lone Escape is a key
}

int KeyBytes::MillisecondsToWait(Clock::time_point now) const
{
    if (fHeld.empty())
        return -1;
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - fHeard);
    return int(std::max<long>(0, fDelay - long(waited.count())));
}

std::string KeyBytes::Take(size_t most)
{
    size_t cut = std::min(most, fReady.size());
    if (cut < fReady.size()) {
        // Not into a sequence: the last one that starts within reach of
        // the cut goes next time, whole.
        size_t from = cut > kLongestSequence ? cut - kLongestSequence : 0;
        size_t escape = fReady.rfind(char(kEscape), cut);
        if (escape != std::string::npos && escape >= from)
            cut = escape;
        while (cut > 0 && (static_cast<unsigned char>(fReady[cut]) & 0xc0) == 0x80)
            cut--;
    }
    std::string taken = fReady.substr(0, cut);
    fReady.erase(0, cut);
    return taken;
}

void KeyBytes::endSequence(bool keep)
{
    if (keep && (fHeld.size() == 1 || fIsKey(fHeld)))
        fReady += fHeld;
    fHeld.clear();
}

void KeyBytes::take(unsigned char byte)
{
    if (fHeld.empty()) {
        if (byte == kEscape)
            fHeld.push_back(char(byte));
        else
            fReady.push_back(char(byte));
        return;
    }
    if (fHeld.size() == 1) {
        if (byte == kEscape) {
            // Two Escapes: the first was a key of its own.
            endSequence(true);
            fHeld.push_back(char(byte));
            return;
        }
        fHeld.push_back(char(byte));
        if (byte != '[' && byte != 'O')
            endSequence(true); // Alt and a key, when that is a key
        return;
    }
    if (fHeld[1] == 'O') {
        fHeld.push_back(char(byte));
        endSequence(true);
        return;
    }
    // A CSI, or one of the two forms that start like one.
    fHeld.push_back(char(byte));
    if (fHeld.compare(0, 3, "\033[M") == 0) {
        if (fHeld.size() == 6)
            endSequence(true);
        return;
    }
    if (fHeld.compare(0, 3, "\033[[") == 0) {
        if (fHeld.size() == 4)
            endSequence(true);
        return;
    }
    if (isFinal(byte)) {
        endSequence(true);
        return;
    }
    if (isParameterOrIntermediate(byte)) {
        if (fHeld.size() > kLongestSequence)
            endSequence(false);
        return;
    }
    fHeld.pop_back();
    // Not a sequence of any form: it goes, and the byte is read anew.
    endSequence(false);
    take(byte);
}

} // namespace host::tty

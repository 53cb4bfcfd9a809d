// The terminal's bytes on their way to ncurses: what goes on at once, what
// waits for the rest of its sequence, and what a cut or unknown sequence
// leaves of the keys around it.
#include "host/tty/KeyBytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using host::tty::KeyBytes;
using Clock = KeyBytes::Clock;

// The keys of a terminal like xterm's, and the prefixes of its mouse
// reports.
bool isKey(const std::string& sequence)
{
    static const std::set<std::string> keys
        = {"\033[A", "\033[1;5C", "\033OA", "\033[200~", "\033[201~", "\033[[A"};
    if (keys.count(sequence))
        return true;
    return sequence.size() > 3
        && (sequence.compare(0, 3, "\033[M") == 0 || sequence.compare(0, 3, "\033[<") == 0);
}

TEST(KeyBytesTest, WholeSequencesGoOnAndTheRestWaitsForTheDelay)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string atOnce;     // what goes on as they come
        bool waits;             // something is held for the delay
        std::string afterDelay; // what has gone on once the delay is over
    };
    const Case cases[] = {
        {"text", "abc\r", "abc\r", false, "abc\r"},
        {"a known key", "\033[Aok", "\033[Aok", false, "\033[Aok"},
        {"a lone Escape", "\033", "", true, "\033"},
        {"two Escapes", "\033\033", "\033", true, "\033\033"},
        {"a cut CSI", "x\033[1;", "x", true, "x"},
        {"a cut SS3", "\033O", "", true, ""},
        {"an unknown key", "\033[9;9Zok", "ok", false, "ok"},
        {"Alt and a letter", "\033xok", "ok", false, "ok"},
        {"an X10 report", "\033[M !!ok", "\033[M !!ok", false, "\033[M !!ok"},
        {"a cut X10 report", "\033[M!", "", true, ""},
        {"an SGR report", "\033[<0;5;5Mok", "\033[<0;5;5Mok", false, "\033[<0;5;5Mok"},
        {"a cut SGR report", "\033[<0;5", "", true, ""},
        {"a console key", "\033[[Aok", "\033[[Aok", false, "\033[[Aok"},
        {"a sequence broken by a control", "\033[1\rok", "\rok", false, "\rok"},
        {"a paste", "\033[200~a\033[201~", "\033[200~a\033[201~", false, "\033[200~a\033[201~"},
        {"UTF-8", "\xc3\xa9", "\xc3\xa9", false, "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyBytes bytes(25, isKey);
        Clock::time_point now = Clock::now();
        bytes.Add(c.bytes.data(), c.bytes.size(), now);
        std::string gone = bytes.Take(4096);
        EXPECT_EQ(gone, c.atOnce);
        EXPECT_EQ(bytes.MillisecondsToWait(now) >= 0, c.waits);
        bytes.Tick(now + std::chrono::milliseconds(25));
        gone += bytes.Take(4096);
        EXPECT_EQ(gone, c.afterDelay);
        EXPECT_EQ(bytes.MillisecondsToWait(now), -1);
    }
}

TEST(KeyBytesTest, TheKeysAfterACutSequenceAreThemselves)
{
    // The rest came after the delay: the cut start is gone, the keys are
    // not taken into it.
    KeyBytes bytes(25, isKey);
    Clock::time_point now = Clock::now();
    bytes.Add("\033[M!", 4, now);
    bytes.Add("ok\r", 3, now + std::chrono::milliseconds(30));
    EXPECT_EQ(bytes.Take(4096), "ok\r");

    // Within the delay the rest completes it.
    bytes.Add("\033[M", 3, now);
    bytes.Add(" !!", 3, now + std::chrono::milliseconds(10));
    EXPECT_EQ(bytes.Take(4096), "\033[M !!");
}

TEST(KeyBytesTest, ABlockEndsWithAWholeSequenceAndAWholeCharacter)
{
    KeyBytes bytes(25, isKey);
    std::string text = std::string(4094, 'a') + "\033[A" + "\xc3\xa9";
    bytes.Add(text.data(), text.size(), Clock::now());
    std::string first = bytes.Take(4096);
    EXPECT_EQ(first, std::string(4094, 'a'));
    EXPECT_EQ(bytes.Take(4096), "\033[A\xc3\xa9");

    std::string wide = std::string(4095, 'a') + "\xc3\xa9";
    bytes.Add(wide.data(), wide.size(), Clock::now());
    EXPECT_EQ(bytes.Take(4096), std::string(4095, 'a'));
    EXPECT_EQ(bytes.Take(4096), "\xc3\xa9");
}

} // namespace

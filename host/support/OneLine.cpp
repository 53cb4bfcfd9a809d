/*
 * Walks the text once, looking up to two bytes ahead for breaks and controls that take several
 * bytes.
 */
#include "host/support/OneLine.h"

namespace host {

std::string oneLine(const char* text, size_t length)
{
    std::string line;
    line.reserve(length);
    for (size_t i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Past the end the look-ahead reads as 0, which matches no sequence below, so a final CR
        // counts as a lone break and a final 0xc2 passes unchanged.
        unsigned char next = i + 1 < length ? static_cast<unsigned char>(text[i + 1]) : 0;
        unsigned char third = i + 2 < length ? static_cast<unsigned char>(text[i + 2]) : 0;
        // Tested before the lone CR, or CR LF would give two blanks.
        if (c == '\r' && next == '\n') {
            line += ' ';
            i++;
        } else if (c == '\n' || c == '\v' || c == '\f' || c == '\r' || (c >= 0x1c && c <= 0x1e)) {
            line += ' ';
        } else if (c < 0x20 || c == 0x7f) {
            // left out
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // C1, encoded in two bytes; U+0085 is the next line.
            if (next == 0x85)
                line += ' ';
            i++;
        } else if (c == 0xe2 && next == 0x80 && (third == 0xa8 || third == 0xa9)) {
            line += ' ';
            i += 2;
        } else {
            line += char(c);
        }
    }
    return line;
}

bool isOneLine(const char* text, size_t length)
{
    // Each replacement or removal changes the bytes, so equality means none took place.
    return oneLine(text, length) == std::string(text, length);
}

} // namespace host

/*
 * Decodes UTF-8 into glyphs with column widths, and builds measuring and cutting on that list.
 * Decoding and widths run under a UTF-8 locale set for the calling thread alone, while what can be
 * drawn is judged in the locale in force outside it, which useTerminalLocale sets for the process.
 * That call also sets the flag that terminalHas reads, so it has to come before shownOnTerminal is
 * asked about the terminal.
 */
#include "host/tty/TextCells.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace host::tty {

namespace {

constexpr wchar_t kReplacement = L'?';

// Kept in step with LC_CTYPE by useTerminalLocale.
bool terminalIsUtf8 = true;

// UTF-8's rules in the calling thread while it lives: the panel's texts are
// UTF-8 whatever the terminal's locale.
class Utf8Rules {
public:
    Utf8Rules()
    {
        // Made once and kept for the whole process; when it cannot be made, the thread's own
        // locale stays in force.
        static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        // A thread without its own locale gets LC_GLOBAL_LOCALE back here, which is not zero, so
        // zero means only that nothing was switched. Nested use, as in glyphsOf calling columnsOf,
        // unwinds in order.
        fPrevious = utf8 ? uselocale(utf8) : locale_t(0);
    }
    ~Utf8Rules()
    {
        if (fPrevious)
            uselocale(fPrevious);
    }
    Utf8Rules(const Utf8Rules&) = delete;
    Utf8Rules& operator=(const Utf8Rules&) = delete;

private:
    locale_t fPrevious;
};

// The controls of bidirectional text: marks, embeddings, overrides and
// isolates.
bool isBidiControl(wchar_t ch)
{
    return ch == 0x061c || ch == 0x200e || ch == 0x200f || (ch >= 0x202a && ch <= 0x202e)
        || (ch >= 0x2066 && ch <= 0x2069);
}

// Format characters that show nothing: zero-width spaces and joiners, the
// invisible operators, the byte order mark, annotation marks, tags.
bool isInvisibleFormat(wchar_t ch)
{
    return (ch >= 0x200b && ch <= 0x200d) || (ch >= 0x2060 && ch <= 0x2064)
        || (ch >= 0x206a && ch <= 0x206f) || ch == 0x180e || ch == 0xfeff
        || (ch >= 0xfff9 && ch <= 0xfffb) || ch == 0xe0001 || (ch >= 0xe0020 && ch <= 0xe007f);
}

// Whether the terminal's encoding has the character, written as bytes that
// no terminal takes for a control.
bool terminalHas(wchar_t ch)
{
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    // Must run outside Utf8Rules, or it would test UTF-8 instead of the terminal's encoding.
    size_t length = std::wcrtomb(bytes, ch, &state);
    if (length == size_t(-1))
        return false;
    // In UTF-8 the bytes 0x80 to 0x9f are ordinary continuation bytes (U+00C0 is c3 80), so the
    // check below would refuse good characters.
    if (terminalIsUtf8)
        return true;
    for (size_t i = 0; i < length; i++) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 || (byte >= 0x7f && byte <= 0x9f))
            return false;
    }
    return true;
}

} // namespace

int columnsOf(wchar_t ch)
{
    // Tested before wcwidth, whose answer for these could let them through as zero-width
    // characters.
    if (isBidiControl(ch))
        return -1;
    if (isInvisibleFormat(ch))
        return 0;
    Utf8Rules rules;
    int width = ::wcwidth(ch);
    return width > 2 ? 2 : width;
}

std::vector<Glyph> glyphsOf(const char* text, size_t length)
{
    std::vector<Glyph> glyphs;
    if (!text)
        return glyphs;
    Utf8Rules rules;
    std::mbstate_t state{};
    size_t at = 0;
    while (at < length) {
        Glyph glyph;
        glyph.offset = at;
        wchar_t ch = 0;
        size_t used = std::mbrtowc(&ch, text + at, length - at, &state);
        // A sequence cut off by the end of the text counts as invalid too: the bytes e2 82 alone
        // become two marks, one for each byte.
        if (used == size_t(-1) || used == size_t(-2) || used == 0) {
            // Not a character (or a NUL byte): one byte, one mark.
            state = std::mbstate_t{};
            glyph.length = 1;
            glyph.shown = kReplacement;
            glyph.width = 1;
        } else {
            glyph.length = used;
            int width = columnsOf(ch);
            if (width < 0) {
                glyph.shown = kReplacement;
                glyph.width = 1;
            } else {
                // The glyph stays in the list although nothing is drawn, so offsets and lengths
                // still cover every byte.
                glyph.shown = isInvisibleFormat(ch) ? 0 : ch;
                glyph.width = width;
            }
        }
        at += glyph.length;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

std::vector<Glyph> glyphsOf(const std::string& text)
{
    return glyphsOf(text.data(), text.size());
}

int textColumns(const char* text, size_t length)
{
    int columns = 0;
    for (const Glyph& glyph : glyphsOf(text, length))
        columns += glyph.width;
    return columns;
}

int textColumns(const std::string& text)
{
    return textColumns(text.data(), text.size());
}

// With "abcdef" and 4 columns, room is 3: the result is "abc…", or "…def" with keepEnd. A wide
// glyph that would straddle the limit is dropped, so the result can be a column short.
std::string cutToColumns(const std::string& text, int columns, bool keepEnd)
{
    static const std::string marker = "\xe2\x80\xa6";
    if (columns <= 0)
        return "";
    std::vector<Glyph> glyphs = glyphsOf(text);
    int total = 0;
    for (const Glyph& glyph : glyphs)
        total += glyph.width;
    if (total <= columns)
        return text;
    // Whole glyphs only, with a column left for the marker.
    int room = columns - 1;
    if (!keepEnd) {
        size_t end = 0;
        for (const Glyph& glyph : glyphs) {
            // Zero-width glyphs pass even when room is 0, so combining marks stay with the
            // character before them.
            if (glyph.width > room)
                break;
            room -= glyph.width;
            end = glyph.offset + glyph.length;
        }
        return text.substr(0, end) + marker;
    }
    size_t start = text.size();
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
        if (it->width > room)
            break;
        room -= it->width;
        start = it->offset;
    }
    return marker + text.substr(start);
}

std::string utf8Of(wchar_t ch)
{
    Utf8Rules rules;
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t length = std::wcrtomb(buffer, ch, &state);
    if (length == size_t(-1))
        return std::string();
    return std::string(buffer, length);
}

std::wstring shownOnTerminal(const std::wstring& glyph, int width)
{
    for (wchar_t ch : glyph) {
        if (!terminalHas(ch))
            return std::wstring(size_t(width > 0 ? width : 1), kReplacement);
    }
    return glyph;
}

void useTerminalLocale()
{
    if (std::setlocale(LC_CTYPE, "")) {
        terminalIsUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        return;
    }
    const char* name = nullptr;
    // The order in which the C library consults these variables; an empty one counts as unset.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        name = getenv(variable);
        if (name && *name)
            break;
    }
    const char* codeset = name ? strrchr(name, '.') : nullptr;
    // Only the start of the codeset is compared, so a modifier after it, as in ".UTF-8@euro", is
    // accepted.
    if (codeset && (strncasecmp(codeset, ".utf-8", 6) == 0 || strncasecmp(codeset, ".utf8", 5) == 0)
        && std::setlocale(LC_CTYPE, "C.UTF-8")) {
        terminalIsUtf8 = true;
        return;
    }
    std::setlocale(LC_CTYPE, "C");
    terminalIsUtf8 = false;
}

} // namespace host::tty

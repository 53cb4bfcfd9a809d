#include "host/tty/TextCells.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <langinfo.h>

namespace host::tty {

namespace {

constexpr wchar_t kReplacement = L'?';

} // namespace

std::vector<Glyph> glyphsOf(const char* text, size_t length)
{
    std::vector<Glyph> glyphs;
    if (!text)
        return glyphs;
    std::mbstate_t state {};
    size_t at = 0;
    while (at < length) {
        Glyph glyph;
        glyph.offset = at;
        wchar_t ch = 0;
        size_t used = std::mbrtowc(&ch, text + at, length - at, &state);
        if (used == size_t(-1) || used == size_t(-2) || used == 0) {
            // Not a character (or a NUL byte): one byte, one mark.
            state = std::mbstate_t {};
            glyph.length = 1;
            glyph.shown = kReplacement;
            glyph.width = 1;
        } else {
            glyph.length = used;
            int width = ::wcwidth(ch);
            if (width < 0) {
                glyph.shown = kReplacement;
                glyph.width = 1;
            } else {
                glyph.shown = ch;
                glyph.width = width > 2 ? 2 : width;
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

std::string oneLine(const std::string& text)
{
    std::string line;
    for (size_t at = 0; at < text.size(); at++) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        bool twoByteControl = c == 0xc2 && at + 1 < text.size()
            && static_cast<unsigned char>(text[at + 1]) >= 0x80
            && static_cast<unsigned char>(text[at + 1]) <= 0x9f;
        bool separator = c == 0xe2 && at + 2 < text.size() && text[at + 1] == '\x80'
            && (text[at + 2] == '\xa8' || text[at + 2] == '\xa9');
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;                      // CR LF is one break
        if (c == '\r' || c == '\n' || c == '\v' || c == '\f' || (c >= 0x1c && c <= 0x1e)) {
            line += ' ';
        } else if (separator) {
            line += ' ';
            at += 2;
        } else if (twoByteControl) {
            if (text[at + 1] == '\x85')
                line += ' ';               // NEL
            at++;
        } else if (c >= 0x20 && c != 0x7f) {
            line += char(c);
        }
    }
    return line;
}

void useUtf8Locale()
{
    if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace host::tty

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
    std::mbstate_t state{};
    size_t at = 0;
    while (at < length) {
        Glyph glyph;
        glyph.offset = at;
        wchar_t ch = 0;
        size_t used = std::mbrtowc(&ch, text + at, length - at, &state);
        if (used == size_t(-1) || used == size_t(-2) || used == 0) {
            // Not a character (or a NUL byte): one byte, one mark.
            state = std::mbstate_t{};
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

void useUtf8Locale()
{
    if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace host::tty

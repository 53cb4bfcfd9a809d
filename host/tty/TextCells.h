// Text as the terminal shows it: UTF-8 bytes cut into glyphs, each with the
// number of columns it takes (two for a wide CJK character, none for a
// combining mark). A byte that does not start a valid sequence is a glyph
// of its own, one column wide, shown as a replacement mark; control
// characters are shown so too. The bytes themselves are never changed.
// Widths follow the C library's, so LC_CTYPE must name a UTF-8 locale
// (useUtf8Locale).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host::tty {

struct Glyph {
    size_t offset = 0; // into the text, in bytes
    size_t length = 0; // in bytes
    wchar_t shown = 0; // what is drawn
    int width = 0;     // in columns: 0, 1 or 2
};

std::vector<Glyph> glyphsOf(const char* text, size_t length);
std::vector<Glyph> glyphsOf(const std::string& text);

// The columns the whole text takes.
int textColumns(const char* text, size_t length);
int textColumns(const std::string& text);

// Sets LC_CTYPE from the environment, or to C.UTF-8 when that is not a
// UTF-8 locale; the panel's texts are UTF-8 whatever the user's locale.
void useUtf8Locale();

} // namespace host::tty

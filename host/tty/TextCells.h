// Text as the terminal shows it: UTF-8 bytes cut into glyphs, each with the
// number of columns it takes (two for a wide CJK character, none for a
// combining mark). A byte that does not start a valid sequence is a glyph
// of its own, one column wide, shown as a replacement mark; control
// characters and the controls of bidirectional text (which would reorder
// what the user reads) are shown so too; the other invisible format
// characters (zero-width spaces and joiners, the byte order mark, tags)
// show as nothing and take no column. The bytes themselves are never
// changed. Widths follow the C library's for UTF-8, whatever the locale.
//
// What reaches the terminal is in the terminal's own encoding, the one of
// the locale (useTerminalLocale): a glyph it cannot show there, or that it
// would write as bytes a terminal may take for controls, is drawn as the
// replacement mark (see shownOnTerminal).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host::tty {

struct Glyph {
    size_t offset = 0; // into the text, in bytes
    size_t length = 0; // in bytes
    wchar_t shown = 0; // what is drawn; 0 for nothing
    int width = 0;     // in columns: 0, 1 or 2
};

std::vector<Glyph> glyphsOf(const char* text, size_t length);
std::vector<Glyph> glyphsOf(const std::string& text);

// The columns the whole text takes.
int textColumns(const char* text, size_t length);
int textColumns(const std::string& text);

// The text cut to at most columns: a text that is longer loses its end (or,
// with keepEnd, its start) and shows "…" where it was cut.
std::string cutToColumns(const std::string& text, int columns, bool keepEnd = false);

// The columns a character takes, by the rules of glyphsOf: -1 for one that
// is shown as the replacement mark.
int columnsOf(wchar_t ch);

// A character as UTF-8, whatever the locale.
std::string utf8Of(wchar_t ch);

// What the terminal is given to draw for a glyph and the marks after it,
// in width columns: the glyph itself, or as many replacement marks.
std::wstring shownOnTerminal(const std::wstring& glyph, int width);

// Sets LC_CTYPE from the environment: the encoding of the terminal. When
// the locale named there is not installed, a name that ends in UTF-8 still
// means UTF-8; anything else is plain ASCII.
void useTerminalLocale();

} // namespace host::tty

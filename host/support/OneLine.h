// What a one-line text may hold of the text the user brings in (typed,
// pasted, dropped): a field's answer is one line of output, so a line break
// must not reach it, and a control character the user cannot see must not
// hide in it.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The text as one line. Each line break becomes one blank: CR LF (one
// break), CR, LF, VT, FF, the separators FS, GS and RS, NEL, U+2028 and
// U+2029, the breaks that common line readers split at. Every other control
// character (the rest of C0, DEL, C1) is left out. All other bytes, invalid
// UTF-8 among them, pass unchanged, NULs never end the text.
std::string oneLine(const char* text, size_t length);

// True when oneLine would leave the text as it is: it holds no line break
// and no other control character.
bool isOneLine(const char* text, size_t length);

} // namespace host

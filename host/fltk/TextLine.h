// One line of text in the current FLTK font, measured and drawn within what
// the X protocol carries. Xft hands a text's width back in 16 bits, so a
// text wider than 32767 pixels measures wrong (negative, even); and it draws
// a whole text in one request, so a text of some 64 Ki glyphs makes a
// request longer than the server takes (BadLength, after which Xlib gives
// up the connection). Here a width is the sum of its glyphs' widths, and a
// line is drawn only where it can show, a bounded piece at a time. A text
// that needs shaping (another script, a font fallback, right-to-left order:
// see TextPath.h) is measured and drawn as one shaped line, within the same
// bounds. Every text the host layer measures or draws itself goes through
// here; the caller keeps the whole text.
#pragma once

#include <cstddef>

namespace host {

// The farthest a window reaches, in pixels: nothing is drawn beyond it.
constexpr int kNativeReach = 32767;

// The width of the bytes (UTF-8) in the current font, however long they are.
double lineWidth(const char* text, size_t length);

// The span of x, around a line whose baseline is given, in which a glyph can
// still show: a window's reach narrowed to the current clip region, widened
// by a line's height on each side for glyphs that draw a little outside
// their advance (accents, slanted faces). False when nothing can show.
bool visibleSpan(int baseline, double* from, double* to);

// Draws the bytes in the current font and colour, the left end of their
// baseline at (x, baseline). x may lie far outside the window: only the
// glyphs that can fall inside the current clip region and a window's reach
// are sent to the server.
void drawLine(const char* text, size_t length, double x, int baseline);

} // namespace host

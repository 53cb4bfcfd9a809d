// The one path by which the driver measures and draws text: here the
// system's units, the display's scale and the characters that have no
// picture; below it, the glyphs themselves, a bounded number at a time
// (TextLine.h), plain in the UI font or shaped (TextPath.h). Texts are
// UTF-8. Measuring is in the system's units, at the size a view gives its
// font; drawing (drawRawText in PeerSupport.h) is in native pixels at the
// display's scale, and a plain text drawn at any scale takes the room its
// measure gave it, times the scale. A character that has no picture of its
// own (a control character, such as a line break from the directive) is
// measured and drawn as a blank.
#pragma once

#include <string>

namespace host {

// Measures with the UI font at size, for the kits (FltkDriver::TextWidth and
// FontMetrics) and for the peers. These open the display on first use (and
// so end the process when there is none).
float textWidth(const char* text, int length, float size);
void fontMetrics(float size, float* ascent, float* descent, float* leading);

// The text as it is drawn: each control character a blank.
std::string printableText(const char* text, int length);

} // namespace host

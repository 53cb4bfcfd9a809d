// The one look of the host layer: one FLTK scheme and one anti-aliased UI
// font (DejaVu Sans through Xft) at one size for every control, so that a
// one-line control fits a height of 20. Texts are UTF-8 throughout.
#pragma once

namespace host {

// Sets the scheme, the font and the default sizes before any widget exists.
// Needs no display; called once by the first lockNative.
void applyLook();

// The UI font's size in pixels (the kits' plain font size), and its FLTK
// font number. The driver's text measures (FltkDriver::TextWidth and
// FontMetrics) open the display on first use, and so end the process when
// there is none.
float uiFontSize();
int uiFont();

// The native size for a font size: whole pixels, at least 1.
int nativeFontSize(float size);

} // namespace host

// Measuring and drawing go through TextLine, which draws a plain text with
// FLTK's Xft calls and hands a text that needs shaping to the shaping path.
// The layout measures at the font's size as the system gives it; at a
// larger scale each character of a plain text is drawn at the native size
// but placed where the scaled measure puts it, so that a text never takes
// more room than it was given: glyph advances are rounded to whole pixels
// at every size, and a text drawn twice as large is not quite twice as
// wide. A shaped text is drawn as one line at the native size.
#include "host/fltk/Text.h"

#include "host/driver/Loop.h"
#include "host/fltk/Density.h"
#include "host/fltk/FltkDriver.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/TextLine.h"
#include "host/fltk/TextPath.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace host {

namespace {

// The font size as the system gives it, in whole pixels: what the layout
// measures with.
int unscaledFontSize(float size)
{
    if (std::isnan(size) || size < 1)
        return 1;
    if (size > 1000)
        return 1000;
    return int(std::floor(size + 0.5f));
}

// The unscaled size of the font now set for drawing.
int unscaledOfCurrent()
{
    return unscaledFontSize(float(fl_size()) / displayScale());
}

// The text's width in native pixels as it is drawn at the display's scale:
// its unscaled width, scaled.
double scaledWidth(const std::string& text)
{
    Fl_Font font = fl_font();
    Fl_Fontsize size = fl_size();
    fl_font(font, unscaledOfCurrent());
    double width = lineWidth(text.data(), text.size()) * displayScale();
    fl_font(font, size);
    return width;
}

// Draws text at a scale other than 1: each glyph at the native size, where
// the unscaled advances before it, scaled, put it; only the glyphs that can
// show in the clip region.
void drawScaled(const std::string& text, double x, int baseline)
{
    double from = 0, to = 0;
    if (!visibleSpan(baseline, &from, &to))
        return;

    struct Glyph {
        const char* bytes;
        int length;
        double x;
    };
    std::vector<Glyph> shown;
    Fl_Font font = fl_font();
    Fl_Fontsize size = fl_size();
    fl_font(font, unscaledOfCurrent());
    double scale = displayScale();
    double advance = 0;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        int length = 1;
        unsigned code = fl_utf8decode(p, end, &length);
        length = std::max(1, length);
        double at = x + advance * scale;
        if (at > to)
            break;
        if (at >= from && *p != ' ')
            shown.push_back({p, length, at});
        advance += fl_width(code);
        p += length;
    }
    fl_font(font, size);
    for (const Glyph& glyph : shown)
        fl_draw(glyph.bytes, glyph.length, int(std::lround(glyph.x)), baseline);
}

} // namespace

std::string printableText(const char* text, int length)
{
    std::string shown;
    if (!text || length <= 0)
        return shown;
    shown.reserve(size_t(length));
    for (int i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            shown += ' ';
        } else if (c == 0xc2 && i + 1 < length && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // The second range of control characters, U+0080 to U+009F.
            shown += ' ';
            i++;
        } else {
            shown += char(c);
        }
    }
    return shown;
}

float textWidth(const char* text, int length, float size)
{
    if (!text || length <= 0)
        return 0;
    std::string shown = printableText(text, length);
    openDisplay();
    NativeLock lock;
    fl_font(uiFont(), unscaledFontSize(size));
    return float(lineWidth(shown.data(), shown.size()));
}

void fontMetrics(float size, float* ascent, float* descent, float* leading)
{
    openDisplay();
    NativeLock lock;
    fl_font(uiFont(), unscaledFontSize(size));
    int height = fl_height();
    int below = fl_descent();
    *ascent = float(height - below);
    *descent = float(below);
    // Xft's height is ascent plus descent: the font asks for no extra
    // leading between lines.
    *leading = 0;
}

float FltkDriver::TextWidth(const char* text, int32 length, float size)
{
    return textWidth(text, int(length), size);
}

void FltkDriver::FontMetrics(float size, float* ascent, float* descent, float* leading)
{
    fontMetrics(size, ascent, descent, leading);
}

int drawnTextWidth(const char* text)
{
    if (!text || !*text)
        return 0;
    std::string shown = printableText(text, int(std::strlen(text)));
    double width = displayScale() == 1 ? lineWidth(shown.data(), shown.size()) : scaledWidth(shown);
    // Up to what a window can hold.
    return int(std::ceil(std::min(width, double(kNativeReach))));
}

void drawRawText(const char* text, int x, int y, int w, int h, Fl_Align align)
{
    if (!text || !*text)
        return;
    std::string shown = printableText(text, int(std::strlen(text)));
    bool plain = displayScale() == 1;
    // A left-aligned line needs no width, which for a long text saves
    // measuring all of it.
    double tx = x;
    if (!(align & FL_ALIGN_LEFT)) {
        double width
            = std::ceil(plain ? lineWidth(shown.data(), shown.size()) : scaledWidth(shown));
        tx = align & FL_ALIGN_RIGHT ? x + w - width : x + std::trunc((w - width) / 2);
    }
    int height = fl_height();
    int baseline = y + (h - height) / 2 + height - fl_descent();
    bool clip = (align & FL_ALIGN_CLIP) != 0;
    if (clip)
        fl_push_clip(x, y, w, h);
    // A shaped text is one line laid out by the shaping path at the native
    // size: its glyphs cannot be placed one by one.
    if (plain || needsShaping(shown.data(), shown.size()))
        drawLine(shown.data(), shown.size(), tx, baseline);
    else
        drawScaled(shown, tx, baseline);
    if (clip)
        fl_pop_clip();
}

} // namespace host

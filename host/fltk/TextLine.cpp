#include "host/fltk/TextLine.h"

#include "host/fltk/TextPath.h"

#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <cmath>
#include <memory>

namespace host {

namespace {

// Bytes drawn by one request: far below what any server takes.
constexpr ptrdiff_t kPieceBytes = 2048;

// The glyph at p: its width in the current font; p moves past its bytes.
// An invalid byte counts as one character, as FLTK draws it.
double nextGlyph(const char*& p, const char* end)
{
    int size = 1;
    unsigned code = fl_utf8decode(p, end, &size);
    p += size > 0 ? size : 1;
    return fl_width(code);
}

} // namespace

double lineWidth(const char* text, size_t length)
{
    if (!text)
        return 0;
    if (needsShaping(text, length)) {
        if (std::shared_ptr<const ShapedLine> line = ShapedLine::Make(text, length))
            return line->Width();
    }
    // Xft places each glyph by the whole-pixel advance of the ones before
    // it, so the sum is the width it would measure, without the wrap.
    double width = 0;
    const char* end = text + length;
    for (const char* p = text; p < end;)
        width += nextGlyph(p, end);
    return width;
}

bool visibleSpan(int baseline, double* from, double* to)
{
    int line = fl_height();
    int left = 0, top = 0, width = 0, height = 0;
    fl_clip_box(0, baseline - 2 * line, kNativeReach, 4 * line, left, top, width, height);
    if (width <= 0 || height <= 0)
        return false;
    *from = double(left) - line;
    *to = double(left) + width + line;
    return true;
}

void drawLine(const char* text, size_t length, double x, int baseline)
{
    if (!text || length == 0)
        return;
    if (needsShaping(text, length)) {
        if (std::shared_ptr<const ShapedLine> line = ShapedLine::Make(text, length)) {
            line->Draw(x, baseline);
            return;
        }
    }
    double from = 0, to = 0;
    if (!visibleSpan(baseline, &from, &to))
        return;

    const char* end = text + length;
    const char* p = text;
    double at = x;
    while (p < end) {
        const char* glyph = p;
        double advance = nextGlyph(p, end);
        if (at + advance > from) {
            p = glyph;
            break;
        }
        at += advance;
    }
    while (p < end && at < to) {
        const char* piece = p;
        double pieceX = at;
        while (p < end && at < to && p - piece < kPieceBytes)
            at += nextGlyph(p, end);
        fl_draw(piece, int(p - piece), int(std::lround(pieceX)), baseline);
    }
}

} // namespace host

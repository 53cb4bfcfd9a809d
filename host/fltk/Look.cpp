// The parts are painted with FLTK's plain drawing calls. Corners, the knob,
// the check mark and the arrow are anti-aliased by hand: each pixel at an
// edge is given the colours it covers in proportion, from a grid of samples
// inside it. Straight runs are drawn as lines and rectangles, so a wide
// field costs no more than its corners.
#include "host/fltk/Look.h"

#include "host/fltk/Density.h"
#include "host/interface/Font.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <functional>

namespace host {

namespace {

// Past the box types FLTK and its schemes define for themselves.
constexpr Fl_Boxtype kFieldBox = Fl_Boxtype(FL_FREE_BOXTYPE + 8);
constexpr Fl_Boxtype kMenuBox = Fl_Boxtype(FL_FREE_BOXTYPE + 9);
constexpr Fl_Boxtype kMenuItemBox = Fl_Boxtype(FL_FREE_BOXTYPE + 10);

// The palette.
struct Rgb {
    float r, g, b;
};
constexpr Rgb kWindow{246, 245, 244};
constexpr Rgb kText{46, 52, 54};
constexpr Rgb kTextDisabled{146, 149, 149};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBorder{205, 199, 194};
constexpr Rgb kBorderBelow{186, 179, 172}; // a raised part's lower edge
constexpr Rgb kBorderDisabled{218, 214, 210};
constexpr Rgb kButtonTop{250, 250, 249};
constexpr Rgb kButtonBottom{237, 235, 233};
constexpr Rgb kHoverTop{253, 253, 253};
constexpr Rgb kHoverBottom{244, 243, 242};
constexpr Rgb kPressed{222, 220, 217};
constexpr Rgb kDisabledFill{250, 250, 250};
constexpr Rgb kAccent{53, 132, 228};
constexpr Rgb kAccentTop{67, 142, 232};
constexpr Rgb kAccentBorder{27, 106, 203};
constexpr Rgb kAccentPressed{30, 112, 212};
constexpr Rgb kAccentDisabled{150, 189, 237};
constexpr Rgb kTrough{216, 212, 208};
constexpr Rgb kTroughDisabled{230, 228, 226};
constexpr Rgb kMark{136, 138, 133}; // hash marks, the plain frame
constexpr Rgb kArrow{46, 52, 54};

Fl_Color colourOf(Rgb c)
{
    return fl_rgb_color(uchar(std::lround(c.r)), uchar(std::lround(c.g)), uchar(std::lround(c.b)));
}

Rgb mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(Rgb c)
{
    fl_color(uchar(std::lround(c.r)), uchar(std::lround(c.g)), uchar(std::lround(c.b)));
}

// What lies under a part: the window's background.
Rgb behind()
{
    uchar r, g, b;
    Fl::get_color(FL_BACKGROUND_COLOR, r, g, b);
    return {float(r), float(g), float(b)};
}

int radiusFor(float radius)
{
    return std::max(1, scaled(radius));
}

// Inside a rectangle with rounded corners, at (px, py) in its own
// coordinates (the rectangle from 0, 0 to w, h).
bool insideRounded(float px, float py, float left, float top, float w, float h, float r)
{
    if (px < left || py < top || px > left + w || py > top + h)
        return false;
    float cx = std::clamp(px, left + r, left + w - r);
    float cy = std::clamp(py, top + r, top + h - r);
    float dx = px - cx;
    float dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

constexpr int kSamples = 4; // per side of a pixel

// A rounded rectangle: a border `border` wide around an inside whose colour
// goes from fillTop to fillBottom, over what is behind. Without `inside`
// only the border is painted, its corners blended with the fill colours as
// if they were there.
void paintRounded(int x, int y, int w, int h, int radius, int border, Rgb edge, Rgb fillTop,
    Rgb fillBottom, Rgb under, bool inside = true)
{
    if (w <= 0 || h <= 0)
        return;
    int r = std::min({radius, w / 2, h / 2});
    border = std::min({border, w / 2, h / 2});
    float inner = float(std::max(0, r - border));
    for (int j = 0; j < h; j++) {
        Rgb fill = h > 1 ? mix(fillTop, fillBottom, float(j) / float(h - 1)) : fillTop;
        bool edgeRow = j < border || j >= h - border;
        bool cornerRow = j < r || j >= h - r;
        int from = cornerRow ? r : 0;
        int to = cornerRow ? w - r : w;
        // The straight part of the row.
        if (edgeRow) {
            setColour(edge);
            if (to > from)
                fl_xyline(x + from, y + j, x + to - 1);
        } else {
            int left = std::max(from, border);
            int right = std::min(to, w - border);
            setColour(edge);
            if (left > from)
                fl_xyline(x + from, y + j, x + left - 1);
            if (to > right)
                fl_xyline(x + right, y + j, x + to - 1);
            setColour(fill);
            if (right > left && inside)
                fl_xyline(x + left, y + j, x + right - 1);
        }
        if (!cornerRow)
            continue;
        // The corners' pixels of the row, sampled.
        for (int i = 0; i < w; i++) {
            if (i >= r && i < w - r)
                continue;
            float outer = 0;
            float in = 0;
            for (int sy = 0; sy < kSamples; sy++) {
                for (int sx = 0; sx < kSamples; sx++) {
                    float px = float(i) + (float(sx) + 0.5f) / kSamples;
                    float py = float(j) + (float(sy) + 0.5f) / kSamples;
                    if (insideRounded(px, py, 0, 0, float(w), float(h), float(r))) {
                        outer++;
                        if (insideRounded(px, py, float(border), float(border),
                                float(w - 2 * border), float(h - 2 * border), inner))
                            in++;
                    }
                }
            }
            float n = kSamples * kSamples;
            if (!inside && in == n)
                continue;
            float o = outer / n;
            float k = in / n;
            Rgb c{under.r * (1 - o) + edge.r * (o - k) + fill.r * k,
                under.g * (1 - o) + edge.g * (o - k) + fill.g * k,
                under.b * (1 - o) + edge.b * (o - k) + fill.b * k};
            setColour(c);
            fl_point(x + i, y + j);
        }
    }
}

// Paints colour over the rectangle where `inside` holds, in proportion to
// the samples of each pixel that it covers; the rest keeps `under`, which is
// what the rectangle holds already (its colour at row j).
void paintShape(int x, int y, int w, int h, Rgb colour, const std::function<Rgb(int row)>& under,
    const std::function<bool(float, float)>& inside)
{
    for (int j = 0; j < h; j++) {
        Rgb base = under(j);
        for (int i = 0; i < w; i++) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; sy++) {
                for (int sx = 0; sx < kSamples; sx++) {
                    if (inside(float(i) + (float(sx) + 0.5f) / kSamples,
                            float(j) + (float(sy) + 0.5f) / kSamples))
                        covered++;
                }
            }
            if (covered == 0)
                continue;
            setColour(mix(base, colour, float(covered) / (kSamples * kSamples)));
            fl_point(x + i, y + j);
        }
    }
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax;
    float dy = by - ay;
    float length = dx * dx + dy * dy;
    float t = length > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0f, 1.0f) : 0;
    float cx = ax + t * dx - px;
    float cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// The focus ring: a line of `ring` just inside a part's border (`edge`),
// over its inside (`fill`), which stays as it is.
void paintRing(int x, int y, int w, int h, int radius, Rgb ring, Rgb edge, Rgb fill)
{
    int line = hairline();
    paintRounded(x + line, y + line, w - 2 * line, h - 2 * line, std::max(1, radius - line), line,
        ring, fill, fill, edge, false);
}

void drawFieldBox(int x, int y, int w, int h, Fl_Color)
{
    drawField(x, y, w, h, PartState{});
}

void drawMenuBox(int x, int y, int w, int h, Fl_Color)
{
    int line = hairline();
    setColour(kBorderBelow);
    fl_rectf(x, y, w, h);
    setColour(kWhite);
    fl_rectf(x + line, y + line, w - 2 * line, h - 2 * line);
}

void drawMenuItemBox(int x, int y, int w, int h, Fl_Color colour)
{
    fl_color(colour);
    fl_rectf(x, y, w, h);
}

void registerBoxTypes()
{
    // The insets keep the text where FLTK's own boxes of these kinds kept
    // it: two pixels at 96 dpi.
    int inset = scaled(2);
    Fl::set_boxtype(
        kFieldBox, drawFieldBox, uchar(inset), uchar(inset), uchar(2 * inset), uchar(2 * inset));
    int line = hairline();
    Fl::set_boxtype(
        kMenuBox, drawMenuBox, uchar(line), uchar(line), uchar(2 * line), uchar(2 * line));
    Fl::set_boxtype(kMenuItemBox, drawMenuItemBox, 0, 0, 0, 0);
}

} // namespace

void applyLook()
{
    Fl::scheme("gtk+");
    // A leading blank asks Xft for the regular face of the family.
    Fl::set_font(FL_HELVETICA, " DejaVu Sans");
    Fl::set_font(FL_HELVETICA_BOLD, "BDejaVu Sans");
    Fl::set_font(FL_HELVETICA_ITALIC, "IDejaVu Sans");
    Fl::set_font(FL_HELVETICA_BOLD_ITALIC, "PDejaVu Sans");
    Fl::background(uchar(kWindow.r), uchar(kWindow.g), uchar(kWindow.b));
    Fl::background2(255, 255, 255);
    Fl::foreground(uchar(kText.r), uchar(kText.g), uchar(kText.b));
    Fl::set_color(FL_SELECTION_COLOR, colourOf(kAccent));
    Fl::set_color(FL_INACTIVE_COLOR, colourOf(kTextDisabled));
    registerBoxTypes();
    // Every widget made from now on takes this size for its label and text.
    FL_NORMAL_SIZE = Fl_Fontsize(kPlainFontSize);
}

void applyLookScale()
{
    registerBoxTypes();
    // FLTK sizes the marks of its menus' items by this.
    FL_NORMAL_SIZE = Fl_Fontsize(nativeFontSize(kPlainFontSize));
}

float uiFontSize()
{
    return kPlainFontSize;
}

int uiFont()
{
    return FL_HELVETICA;
}

int nativeFontSize(float size)
{
    if (std::isnan(size) || size < 1)
        return 1;
    double native = std::floor(double(size) * displayScale() + 0.5);
    if (native > 1000)
        return 1000;
    return std::max(1, int(native));
}

unsigned textColour(bool enabled)
{
    return colourOf(enabled ? kText : kTextDisabled);
}

unsigned buttonTextColour(const PartState& state)
{
    if (state.isDefault)
        return colourOf(state.enabled ? kWhite : mix(kWhite, kAccentDisabled, 0.3f));
    return textColour(state.enabled);
}

void drawButton(int x, int y, int w, int h, const PartState& state)
{
    int radius = radiusFor(3);
    int line = hairline();
    Rgb under = behind();
    Rgb edge = kBorder;
    Rgb top = kButtonTop;
    Rgb bottom = kButtonBottom;
    if (!state.enabled) {
        edge = kBorderDisabled;
        top = bottom = kDisabledFill;
        if (state.isDefault)
            edge = top = bottom = kAccentDisabled;
    } else if (state.isDefault) {
        edge = kAccentBorder;
        top = state.pressed ? kAccentPressed : kAccentTop;
        bottom = state.pressed ? kAccentPressed : kAccent;
    } else if (state.pressed) {
        top = bottom = kPressed;
    } else if (state.hovered) {
        top = kHoverTop;
        bottom = kHoverBottom;
    }
    paintRounded(x, y, w, h, radius, line, edge, top, bottom, under);
    if (state.enabled && !state.pressed && !state.isDefault) {
        // The lower edge a shade darker: the part stands up from the window.
        setColour(kBorderBelow);
        fl_rectf(x + radius, y + h - line, std::max(0, w - 2 * radius), line);
    }
    if (state.focused && state.enabled)
        paintRing(x, y, w, h, radius, state.isDefault ? mix(kWhite, kAccent, 0.35f) : kAccent, edge,
            mix(top, bottom, 0.5f));
}

void drawPopUpArrow(int x, int y, int w, int h, const PartState& state)
{
    // A triangle pointing down, 7 wide and 4 high at 96 dpi.
    float width = 7 * displayScale();
    float height = 4 * displayScale();
    float left = float(x) + (float(w) - width) / 2;
    float top = float(y) + std::floor((float(h) - height) / 2);
    int bx = int(std::floor(left));
    int by = int(std::floor(top));
    int bw = int(std::ceil(left + width)) - bx + 1;
    int bh = int(std::ceil(top + height)) - by + 1;
    Rgb face = state.pressed ? kPressed : mix(kButtonTop, kButtonBottom, 0.5f);
    Rgb colour = state.enabled ? kArrow : kTextDisabled;
    float ox = left - float(bx);
    float oy = top - float(by);
    paintShape(
        bx, by, bw, bh, colour, [&](int) { return face; },
        [&](float px, float py) {
            float u = py - oy;
            if (u < 0 || u > height)
                return false;
            float half = width / 2 * (1 - u / height);
            float mid = ox + width / 2;
            return px >= mid - half && px <= mid + half;
        });
}

void drawField(int x, int y, int w, int h, const PartState& state)
{
    int radius = radiusFor(3);
    Rgb inside = state.enabled ? kWhite : kDisabledFill;
    bool focused = state.focused && state.enabled;
    Rgb edge = focused ? kAccent : state.enabled ? kBorder : kBorderDisabled;
    paintRounded(x, y, w, h, radius, hairline(), edge, inside, inside, behind());
    if (focused)
        paintRing(x, y, w, h, radius, mix(kAccent, kWhite, 0.45f), edge, inside);
}

namespace {

// The face of a check box or a radio button, with its focus ring: the
// accent colour when it is on, white (or grey) when it is off. Returns the
// colour inside, over which the tick or the dot goes.
Rgb paintMarkFace(int x, int y, int size, int radius, bool on, const PartState& state)
{
    int line = hairline();
    Rgb under = behind();
    bool focused = state.focused && state.enabled;
    if (on) {
        Rgb fill = state.enabled ? kAccent : kAccentDisabled;
        Rgb edge = state.enabled ? kAccentBorder : kAccentDisabled;
        if (state.pressed)
            fill = kAccentPressed;
        paintRounded(x, y, size, size, radius, line, edge, fill, fill, under);
        if (focused)
            paintRing(x, y, size, size, radius, mix(kWhite, kAccent, 0.4f), edge, fill);
        return fill;
    }
    Rgb inside = state.enabled ? (state.pressed ? kPressed : kWhite) : kDisabledFill;
    Rgb edge = focused ? kAccent : state.enabled ? kBorderBelow : kBorderDisabled;
    paintRounded(x, y, size, size, radius, line, edge, inside, inside, under);
    if (focused)
        paintRing(x, y, size, size, radius, mix(kAccent, kWhite, 0.45f), edge, inside);
    return inside;
}

} // namespace

void drawCheckBox(int x, int y, int size, bool checked, const PartState& state)
{
    Rgb fill = paintMarkFace(x, y, size, radiusFor(2), checked, state);
    if (!checked)
        return;
    // The tick, a white stroke of two legs.
    float s = float(size);
    float half = std::max(0.9f, 0.09f * s);
    float ax = 0.24f * s, ay = 0.52f * s;
    float bx = 0.42f * s, by = 0.70f * s;
    float cx = 0.76f * s, cy = 0.31f * s;
    paintShape(
        x, y, size, size, kWhite, [&](int) { return fill; },
        [&](float px, float py) {
            return distanceToSegment(px, py, ax, ay, bx, by) <= half
                || distanceToSegment(px, py, bx, by, cx, cy) <= half;
        });
}

// The check box's face rounded to a circle, the dot in place of the tick.
void drawRadioMark(int x, int y, int size, bool on, const PartState& state)
{
    Rgb fill = paintMarkFace(x, y, size, size / 2, on, state);
    if (!on)
        return;
    float s = float(size);
    float dot = 0.2f * s;
    paintShape(
        x, y, size, size, kWhite, [&](int) { return fill; },
        [&](float px, float py) {
            float dx = px - 0.5f * s;
            float dy = py - 0.5f * s;
            return dx * dx + dy * dy <= dot * dot;
        });
}

void drawSliderBar(int x, int y, int w, int h, int filled, const PartState& state)
{
    // A thin rounded track in the middle of the bar's height.
    int track = std::max(2, scaled(4));
    int top = y + (h - track) / 2;
    int radius = track / 2;
    Rgb under = behind();
    paintRounded(x, top, w, track, radius, 0, kTrough, state.enabled ? kTrough : kTroughDisabled,
        state.enabled ? kTrough : kTroughDisabled, under);
    filled = std::clamp(filled, 0, w);
    if (filled > 0) {
        Rgb accent = state.enabled ? kAccent : kAccentDisabled;
        paintRounded(x, top, std::max(filled, std::min(w, track)), track, radius, 0, accent, accent,
            accent, under);
    }
}

void drawSliderThumb(int x, int y, int w, int h, const PartState& state)
{
    int side = std::min(w, h);
    int left = x + (w - side) / 2;
    int top = y + (h - side) / 2;
    int line = hairline();
    Rgb edge = state.enabled ? kBorderBelow : kBorderDisabled;
    Rgb fill = state.enabled ? (state.pressed ? kPressed : kWhite) : kDisabledFill;
    bool focused = state.focused && state.enabled;
    if (focused)
        edge = kAccent;
    paintRounded(left, top, side, side, side / 2, line, edge, fill, fill, behind());
    if (focused)
        paintRing(left, top, side, side, side / 2, mix(kAccent, kWhite, 0.45f), edge, fill);
}

void drawHashMark(int x, int top, int bottom, bool enabled)
{
    setColour(enabled ? kMark : kBorderDisabled);
    fl_rectf(x, top, hairline(), std::max(0, bottom - top + 1));
}

void drawGroupFrame(int x, int y, int w, int h, bool fancy)
{
    Rgb under = behind();
    if (fancy)
        paintRounded(x, y, w, h, radiusFor(4), hairline(), kBorder, under, under, under, false);
    else
        paintRounded(x, y, w, h, 0, hairline(), kMark, under, under, under, false);
}

int fieldBoxType()
{
    return kFieldBox;
}

int menuBoxType()
{
    return kMenuBox;
}

int menuItemBoxType()
{
    return kMenuItemBox;
}

} // namespace host

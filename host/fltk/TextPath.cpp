// A shaped line is a one-line Pango layout in the font FLTK has set, made
// with FLTK's display and drawn with Pango's Xft renderer onto FLTK's
// current drawable (a window, or a window's back buffer) within FLTK's clip
// region. Lines are kept in a small cache, most recently used first, since
// the same labels are measured and drawn again at every expose.
#include "host/fltk/TextPath.h"

#include "host/driver/Loop.h"
#include "host/fltk/Look.h"
#include "host/fltk/PangoLibrary.h"
#include "host/fltk/TextLine.h"

#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <X11/Xft/Xft.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>

namespace host {

namespace {

// Glyphs sent in one request: far below what any server takes.
constexpr int kPieceGlyphs = 512;
// How many lines, and how many bytes of their texts, the cache keeps.
constexpr size_t kCachedLines = 256;
constexpr size_t kCachedBytes = size_t(4) << 20;

// Characters that the UI font draws as they stand when it has them: no
// shaping, no right-to-left order, no marks that combine with a neighbour.
bool plainCharacter(unsigned c)
{
    return c < 0x0300                   // Latin, Latin-1, extensions, IPA
        || (c >= 0x0370 && c <= 0x0482) // Greek, Cyrillic
        || (c >= 0x048a && c <= 0x052f)
        || (c >= 0x1e00 && c <= 0x1fff) // precomposed Latin and Greek
        || (c >= 0x2010 && c <= 0x2027) // dashes, quotes, bullets, ellipsis
        || (c >= 0x2030 && c <= 0x205e) || (c >= 0x20a0 && c <= 0x20c0) // currency signs
        || (c >= 0x2100 && c <= 0x214f);                                // letterlike symbols
}

// Marks that combine with the character before them, in the blocks where
// they pile up: Latin, Cyrillic, Hebrew and Arabic, and the blocks of marks
// for any script.
bool combiningMark(unsigned c)
{
    return (c >= 0x0300 && c <= 0x036f) || (c >= 0x0483 && c <= 0x0489)
        || (c >= 0x0591 && c <= 0x05c7) || (c >= 0x0610 && c <= 0x061a)
        || (c >= 0x064b && c <= 0x065f) || (c >= 0x06d6 && c <= 0x06ed)
        || (c >= 0x1ab0 && c <= 0x1aff) || (c >= 0x1dc0 && c <= 0x1dff)
        || (c >= 0x20d0 && c <= 0x20ff) || (c >= 0xfe20 && c <= 0xfe2f);
}

// More marks in a row than text in Unicode's stream-safe form ever has:
// shaping so long a cluster takes time that grows with its square (a
// letter under 150,000 accents, minutes), so such a text is drawn mark by
// mark as FLTK draws it.
constexpr int kMostMarksInARow = 30;

const PangoLibrary* pango()
{
    return pangoLibrary();
}

PangoContext* sharedContext()
{
    static PangoContext* context = nullptr;
    if (!context) {
        PangoFontMap* map = pango()->pango_xft_get_font_map(fl_display, fl_screen);
        if (map)
            context = pango()->pango_font_map_create_context(map);
    }
    return context;
}

PangoRenderer* sharedRenderer()
{
    static PangoRenderer* renderer = nullptr;
    if (!renderer)
        renderer = pango()->pango_xft_renderer_new(fl_display, fl_screen);
    return renderer;
}

// FLTK's font as Pango names it. FLTK's names carry the face in their first
// character: a blank for the regular face, B bold, I italic, P both.
const PangoFontDescription* descriptionOf(int font, int size)
{
    static std::map<std::pair<int, int>, PangoFontDescription*> descriptions;
    auto found = descriptions.find({font, size});
    if (found != descriptions.end())
        return found->second;
    const char* name = Fl::get_font(Fl_Font(font));
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    PangoStyle style = PANGO_STYLE_NORMAL;
    if (name && (*name == ' ' || *name == 'B' || *name == 'I' || *name == 'P')) {
        if (*name == 'B' || *name == 'P')
            weight = PANGO_WEIGHT_BOLD;
        if (*name == 'I' || *name == 'P')
            style = PANGO_STYLE_ITALIC;
        name++;
    }
    PangoFontDescription* description = pango()->pango_font_description_new();
    pango()->pango_font_description_set_family(description, name && *name ? name : "sans");
    pango()->pango_font_description_set_weight(description, weight);
    pango()->pango_font_description_set_style(description, style);
    // FLTK's sizes are pixels, as Pango's absolute sizes are.
    pango()->pango_font_description_set_absolute_size(description, double(size) * PANGO_SCALE);
    descriptions[{font, size}] = description;
    return description;
}

// The lines made lately, the most recent first.
class LineCache {
public:
    std::shared_ptr<const ShapedLine> Find(const std::string& key)
    {
        auto found = fIndex.find(key);
        if (found == fIndex.end())
            return nullptr;
        fLines.splice(fLines.begin(), fLines, found->second);
        return found->second->second;
    }

    void Add(const std::string& key, std::shared_ptr<const ShapedLine> line)
    {
        fLines.emplace_front(key, std::move(line));
        fIndex[key] = fLines.begin();
        fBytes += key.size();
        while (fLines.size() > 1 && (fLines.size() > kCachedLines || fBytes > kCachedBytes)) {
            fBytes -= fLines.back().first.size();
            fIndex.erase(fLines.back().first);
            fLines.pop_back();
        }
    }

private:
    using Entry = std::pair<std::string, std::shared_ptr<const ShapedLine>>;
    std::list<Entry> fLines;
    std::unordered_map<std::string, std::list<Entry>::iterator> fIndex;
    size_t fBytes = 0;
};

LineCache& cache()
{
    static LineCache lines;
    return lines;
}

std::string keyOf(int font, int size, const char* text, size_t length)
{
    std::string key;
    key.reserve(length + 2 * sizeof(int));
    key.append(reinterpret_cast<const char*>(&font), sizeof font);
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text, length);
    return key;
}

PangoLayoutLine* firstLine(PangoLayout* layout)
{
    return pango()->pango_layout_get_line_readonly(layout, 0);
}

} // namespace

bool needsShaping(const char* text, size_t length)
{
    if (!text)
        return false;
    auto* font = static_cast<XftFont*>(fl_xftfont);
    bool shaped = false;
    int marks = 0;
    const char* end = text + length;
    for (const char* p = text; p < end;) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            // Pango takes no NUL inside a text.
            if (byte == 0)
                return false;
            marks = 0;
            p++;
            continue;
        }
        int size = 0;
        unsigned c = fl_utf8decode(p, end, &size);
        // A byte that starts no UTF-8 character, or a character that UTF-8
        // may not carry: FLTK shows such text as it shows it today.
        if (size < 2 || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
            return false;
        p += size;
        marks = combiningMark(c) ? marks + 1 : 0;
        if (marks > kMostMarksInARow)
            return false;
        if (!shaped && (!plainCharacter(c) || (font && !XftCharExists(fl_display, font, c))))
            shaped = true;
    }
    return shaped;
}

std::shared_ptr<const ShapedLine> ShapedLine::Make(const char* text, size_t length)
{
    if (!text || length > size_t(INT32_MAX) || !pango())
        return nullptr;
    std::string key = keyOf(fl_font(), fl_size(), text, length);
    if (std::shared_ptr<const ShapedLine> line = cache().Find(key))
        return line;
    PangoContext* context = sharedContext();
    if (!context)
        return nullptr;
    PangoLayout* layout = pango()->pango_layout_new(context);
    // One line, whatever the text holds: a line break is laid out in it.
    pango()->pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango()->pango_layout_set_font_description(layout, descriptionOf(fl_font(), fl_size()));
    pango()->pango_layout_set_text(layout, text, int(length));
    if (!firstLine(layout)) {
        pango()->g_object_unref(layout);
        return nullptr;
    }
    auto line = std::make_shared<const ShapedLine>(layout, std::string(text, length));
    cache().Add(key, line);
    return line;
}

ShapedLine::ShapedLine(_PangoLayout* layout, std::string text)
    : fLayout(layout),
      fText(std::move(text))
{
    PangoRectangle logical{};
    pango()->pango_layout_line_get_extents(firstLine(fLayout), nullptr, &logical);
    fLeft = logical.x;
    fWidth = double(logical.width) / PANGO_SCALE;
    // The direction of the text's first strong character.
    fRightToLeft = firstLine(fLayout)->resolved_dir == PANGO_DIRECTION_RTL;
}

ShapedLine::~ShapedLine()
{
    pango()->g_object_unref(fLayout);
}

double ShapedLine::CaretX(size_t index) const
{
    PangoRectangle strong{};
    index = std::min(index, fText.size());
    pango()->pango_layout_get_cursor_pos(fLayout, int(index), &strong, nullptr);
    return double(strong.x - fLeft) / PANGO_SCALE;
}

size_t ShapedLine::IndexAt(double x) const
{
    int index = 0;
    int trailing = 0;
    double units = std::clamp(x * PANGO_SCALE, double(INT32_MIN / 2), double(INT32_MAX / 2));
    pango()->pango_layout_line_x_to_index(
        firstLine(fLayout), int(units) + fLeft, &index, &trailing);
    size_t at = std::min(size_t(std::max(index, 0)), fText.size());
    // Past the middle of a character: the place after it.
    for (; trailing > 0 && at < fText.size(); trailing--)
        at += size_t(std::max(1, fl_utf8len1(fText[at])));
    return std::min(at, fText.size());
}

std::vector<std::pair<double, double>> ShapedLine::Ranges(size_t from, size_t to) const
{
    std::vector<std::pair<double, double>> pieces;
    from = std::min(from, fText.size());
    to = std::min(to, fText.size());
    if (from >= to)
        return pieces;
    int* ranges = nullptr;
    int count = 0;
    pango()->pango_layout_line_get_x_ranges(
        firstLine(fLayout), int(from), int(to), &ranges, &count);
    for (int i = 0; i < count; i++)
        pieces.emplace_back(double(ranges[2 * i] - fLeft) / PANGO_SCALE,
            double(ranges[2 * i + 1] - fLeft) / PANGO_SCALE);
    pango()->g_free(ranges);
    return pieces;
}

void ShapedLine::Draw(double x, int baseline) const
{
    if (!fl_window)
        return;
    // What can show: a window's reach, narrowed to the clip region. Glyphs
    // may reach a little past their advance: a line's height on each side
    // covers that.
    int line = fl_height();
    int left = 0, top = 0, width = 0, height = 0;
    fl_clip_box(0, baseline - 2 * line, kNativeReach, 4 * line, left, top, width, height);
    if (width <= 0 || height <= 0)
        return;
    const double from = double(left - line) * PANGO_SCALE;
    const double to = double(left + width + line) * PANGO_SCALE;

    PangoRenderer* renderer = sharedRenderer();
    XftDraw* draw
        = renderer ? XftDrawCreate(fl_display, fl_window, fl_visual->visual, fl_colormap) : nullptr;
    if (!draw)
        return;
    XftDrawSetClip(draw, fl_clip_region());
    auto* xftRenderer = reinterpret_cast<PangoXftRenderer*>(renderer);
    pango()->pango_xft_renderer_set_draw(xftRenderer, draw);
    uchar r = 0, g = 0, b = 0;
    Fl::get_color(fl_color(), r, g, b);
    PangoColor colour{guint16(r * 257), guint16(g * 257), guint16(b * 257)};
    pango()->pango_xft_renderer_set_default_color(xftRenderer, &colour);

    // The pen in Pango units; wider than an int for very long lines.
    double pen = x * PANGO_SCALE - fLeft;
    for (GSList* run = firstLine(fLayout)->runs; run && pen < to; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphString* glyphs = item->glyphs;
        int i = 0;
        // Skip what lies left of what can show.
        while (i < glyphs->num_glyphs && pen + glyphs->glyphs[i].geometry.width <= from)
            pen += glyphs->glyphs[i++].geometry.width;
        while (i < glyphs->num_glyphs && pen < to) {
            PangoGlyphString piece{};
            piece.glyphs = glyphs->glyphs + i;
            piece.log_clusters = glyphs->log_clusters + i;
            double start = pen;
            while (i < glyphs->num_glyphs && pen < to && piece.num_glyphs < kPieceGlyphs) {
                pen += glyphs->glyphs[i++].geometry.width;
                piece.num_glyphs++;
            }
            pango()->pango_renderer_draw_glyphs(renderer, item->item->analysis.font, &piece,
                int(std::lround(start)), baseline * PANGO_SCALE);
        }
        for (; i < glyphs->num_glyphs; i++)
            pen += glyphs->glyphs[i].geometry.width;
    }
    pango()->pango_xft_renderer_set_draw(xftRenderer, nullptr);
    XftDrawDestroy(draw);
}

std::vector<ShapedLine::Glyph> ShapedLine::Glyphs() const
{
    std::vector<Glyph> drawn;
    double pen = -fLeft;
    for (GSList* run = firstLine(fLayout)->runs; run; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphString* glyphs = item->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; i++) {
            const PangoGlyphInfo& glyph = glyphs->glyphs[i];
            drawn.push_back({size_t(item->item->offset + glyphs->log_clusters[i]),
                (pen + glyph.geometry.x_offset) / PANGO_SCALE, glyph.glyph,
                (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0});
            pen += glyph.geometry.width;
        }
    }
    return drawn;
}

int ShapedLine::MissingGlyphs() const
{
    return pango()->pango_layout_get_unknown_glyphs_count(fLayout);
}

DrawnLine drawnLine(const char* text, size_t length, float size)
{
    openDisplay();
    NativeLock lock;
    fl_font(Fl_Font(uiFont()), Fl_Fontsize(nativeFontSize(size)));
    DrawnLine drawn;
    drawn.width = lineWidth(text, length);
    if (needsShaping(text, length)) {
        if (std::shared_ptr<const ShapedLine> line = ShapedLine::Make(text, length)) {
            drawn.shaped = true;
            drawn.glyphs = line->Glyphs();
            return drawn;
        }
    }
    auto* font = static_cast<XftFont*>(fl_xftfont);
    double pen = 0;
    const char* end = text + length;
    for (const char* p = text; p < end;) {
        int bytes = 0;
        unsigned c = fl_utf8decode(p, end, &bytes);
        bytes = std::max(bytes, 1);
        bool has = font && XftCharExists(fl_display, font, c);
        drawn.glyphs.push_back(
            {size_t(p - text), pen, has ? XftCharIndex(fl_display, font, c) : 0, !has});
        pen += fl_width(c);
        p += bytes;
    }
    return drawn;
}

} // namespace host

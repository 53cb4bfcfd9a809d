/*
 * text-paths: what each way of drawing text in every script costs at start.
 *
 *   text-paths pango|hb|xft TEXT...
 *
 * Opens the display and initialises fontconfig (both paid by every panel
 * already), then measures and draws each TEXT in turn, in DejaVu Sans at
 * 12 pixels, onto a pixmap, with a round trip after each so the server's
 * part is counted. It prints one line per text: the time it took, the glyphs
 * drawn and how many of them are missing-glyph boxes.
 *
 *   pango  Pango with its Xft back end: itemising, font fallback through
 *          fontconfig, bidi and shaping are Pango's (HarfBuzz and FriBidi
 *          underneath).
 *   hb     HarfBuzz and FriBidi called directly: bidi levels from FriBidi,
 *          a font per character from fontconfig's sorted fallback list, each
 *          run shaped by HarfBuzz and drawn with Xft. Runs are put in visual
 *          order by reversing the right-to-left ones; nothing else of a real
 *          line layout (cursor places, mixed levels) is done.
 *   xft    Xft alone, as FLTK draws: one font, no fallback, no shaping.
 *
 * The library loading itself is not timed here: text-paths.sh times bare
 * programs linked against each set of libraries.
 */
#define _GNU_SOURCE
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <harfbuzz/hb-ft.h>
#include <harfbuzz/hb.h>
#include <pango/pangoxft.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define FAMILY "DejaVu Sans"
#define PIXELS 12

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static Display* display;
static XftDraw* draw;
static XftColor black;

static void drawPango(const char* text, int* glyphs, int* missing)
{
    static PangoContext* context;
    static PangoFontDescription* font;
    if (!context) {
        PangoFontMap* map = pango_xft_get_font_map(display, DefaultScreen(display));
        context = pango_font_map_create_context(map);
        font = pango_font_description_from_string(FAMILY);
        pango_font_description_set_absolute_size(font, PIXELS * PANGO_SCALE);
    }
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, NULL, &logical);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        for (int i = 0; i < run->glyphs->num_glyphs; i++) {
            (*glyphs)++;
            if (run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                (*missing)++;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    pango_xft_render_layout(draw, &black, layout, 0, 0);
    g_object_unref(layout);
}

static void drawXft(const char* text, int* glyphs, int* missing)
{
    static XftFont* font;
    if (!font)
        font = XftFontOpen(display, DefaultScreen(display), FC_FAMILY, FcTypeString, FAMILY,
            FC_PIXEL_SIZE, FcTypeDouble, (double)PIXELS, NULL);
    int length = (int)strlen(text);
    for (const char* p = text; p < text + length;) {
        FcChar32 c;
        int n = FcUtf8ToUcs4((const FcChar8*)p, &c, (int)(text + length - p));
        if (n <= 0)
            break;
        p += n;
        (*glyphs)++;
        if (!XftCharExists(display, font, c))
            (*missing)++;
    }
    XGlyphInfo extents;
    XftTextExtentsUtf8(display, font, (const FcChar8*)text, length, &extents);
    XftDrawStringUtf8(draw, &black, font, 0, PIXELS, (const FcChar8*)text, length);
}

/* The hb path's fonts: fontconfig's fallback list for the UI font, opened
 * as each is first needed. */
#define MAX_FONTS 64
static FcFontSet* fallback;
static FcPattern* wanted;
static XftFont* opened[MAX_FONTS];
static hb_font_t* shapers[MAX_FONTS];

static int fontFor(FcChar32 c)
{
    if (!fallback) {
        wanted = FcPatternBuild(NULL, FC_FAMILY, FcTypeString, FAMILY, FC_PIXEL_SIZE, FcTypeDouble,
            (double)PIXELS, NULL);
        FcConfigSubstitute(NULL, wanted, FcMatchPattern);
        XftDefaultSubstitute(display, DefaultScreen(display), wanted);
        FcResult result;
        fallback = FcFontSort(NULL, wanted, FcTrue, NULL, &result);
    }
    for (int i = 0; i < fallback->nfont && i < MAX_FONTS; i++) {
        FcCharSet* set;
        if (FcPatternGetCharSet(fallback->fonts[i], FC_CHARSET, 0, &set) != FcResultMatch)
            continue;
        if (FcCharSetHasChar(set, c))
            return i;
    }
    return 0;
}

static hb_font_t* shaperOf(int index)
{
    if (!opened[index]) {
        FcPattern* pattern = FcFontRenderPrepare(NULL, wanted, fallback->fonts[index]);
        opened[index] = XftFontOpenPattern(display, pattern);
        FT_Face face = XftLockFace(opened[index]);
        shapers[index] = hb_ft_font_create_referenced(face);
        XftUnlockFace(opened[index]);
    }
    return shapers[index];
}

static void drawHb(const char* text, int* glyphs, int* missing)
{
    int length = (int)strlen(text);
    FriBidiChar* chars = calloc((size_t)length + 1, sizeof *chars);
    FriBidiStrIndex count = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text, length, chars);
    FriBidiCharType* types = calloc((size_t)count + 1, sizeof *types);
    FriBidiBracketType* brackets = calloc((size_t)count + 1, sizeof *brackets);
    FriBidiLevel* levels = calloc((size_t)count + 1, sizeof *levels);
    int* fonts = calloc((size_t)count + 1, sizeof *fonts);
    fribidi_get_bidi_types(chars, count, types);
    fribidi_get_bracket_types(chars, count, types, brackets);
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types, brackets, count, &direction, levels))
        direction = FRIBIDI_PAR_LTR;
    for (int i = 0; i < count; i++)
        fonts[i] = fontFor(chars[i]);

    /* Runs of one level and one font, shaped one by one. */
    typedef struct {
        int start, end;
        hb_buffer_t* buffer;
        int rtl;
    } Run;
    Run* runs = calloc((size_t)count + 1, sizeof *runs);
    int nruns = 0;
    for (int i = 0; i < count;) {
        int j = i + 1;
        while (j < count && levels[j] == levels[i] && fonts[j] == fonts[i])
            j++;
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, chars, count, (unsigned)i, j - i);
        hb_buffer_set_direction(buffer, (levels[i] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaperOf(fonts[i]), buffer, NULL, 0);
        runs[nruns++] = (Run){i, j, buffer, levels[i] & 1};
        i = j;
    }
    int rtlParagraph = FRIBIDI_IS_RTL(direction);
    double x = 0;
    for (int k = 0; k < nruns; k++) {
        Run* run = &runs[rtlParagraph ? nruns - 1 - k : k];
        unsigned n;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(run->buffer, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(run->buffer, &n);
        XftGlyphSpec* placed = calloc(n + 1, sizeof *placed);
        for (unsigned g = 0; g < n; g++) {
            placed[g].glyph = info[g].codepoint;
            placed[g].x = (short)(x + pos[g].x_offset / 64.0);
            placed[g].y = (short)(PIXELS - pos[g].y_offset / 64.0);
            x += pos[g].x_advance / 64.0;
            (*glyphs)++;
            if (info[g].codepoint == 0)
                (*missing)++;
        }
        int index = fonts[run->start];
        XftDrawGlyphSpec(draw, &black, opened[index], placed, (int)n);
        free(placed);
        hb_buffer_destroy(run->buffer);
    }
    free(runs);
    free(fonts);
    free(levels);
    free(brackets);
    free(types);
    free(chars);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: text-paths pango|hb|xft TEXT...\n");
        return 2;
    }
    void (*drawText)(const char*, int*, int*) = NULL;
    if (!strcmp(argv[1], "pango"))
        drawText = drawPango;
    else if (!strcmp(argv[1], "hb"))
        drawText = drawHb;
    else if (!strcmp(argv[1], "xft"))
        drawText = drawXft;
    else
        return 2;
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "text-paths: cannot open the display\n");
        return 1;
    }
    FcInit();
    int screen = DefaultScreen(display);
    Pixmap pixmap = XCreatePixmap(
        display, RootWindow(display, screen), 600, 40, (unsigned)DefaultDepth(display, screen));
    draw = XftDrawCreate(
        display, pixmap, DefaultVisual(display, screen), DefaultColormap(display, screen));
    XRenderColor ink = {0, 0, 0, 0xffff};
    XftColorAllocValue(
        display, DefaultVisual(display, screen), DefaultColormap(display, screen), &ink, &black);
    XSync(display, False);
    for (int i = 2; i < argc; i++) {
        int glyphs = 0, missing = 0;
        double start = nowMs();
        drawText(argv[i], &glyphs, &missing);
        XSync(display, False);
        printf("%s text=%d ms=%.3f glyphs=%d missing=%d\n", argv[1], i - 1, nowMs() - start, glyphs,
            missing);
    }
    return 0;
}

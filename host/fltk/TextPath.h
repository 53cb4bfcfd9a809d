// The shaping side of the text path (TextLine.h): the texts that the UI
// font does not draw as they stand, laid out by Pango in the font FLTK has
// set for drawing (fl_font).
//
// A text the UI font draws as it stands (Latin, Greek and Cyrillic letters
// and the common punctuation, each of which the font has) stays with
// FLTK's own Xft calls, as fast as ever. Any other text is shaped: Pango
// lays it out with the fonts fontconfig finds for what the UI font lacks
// (Chinese, Japanese, Korean, symbols), right-to-left scripts in their
// order and joined scripts joined. Pango is loaded the first time a text
// needs it, so a panel in Latin script never pays for it; where it cannot
// be loaded, such a text is drawn as FLTK draws it. A text that is not
// valid UTF-8 keeps FLTK's drawing too, which shows each stray byte as a
// Latin-1 character.
//
// Every call needs the native lock and an open display.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _PangoLayout;

namespace host {

// Whether the text takes the shaping path in the font set for drawing.
bool needsShaping(const char* text, size_t length);

// One line laid out by the shaping path. Places are in pixels from the
// line's left end; indexes are byte offsets into the text, in its logical
// (typed) order, which a right-to-left run shows from right to left.
class ShapedLine {
public:
    // The text laid out in the font set for drawing: made once and kept for
    // a while, since a label is drawn many times. Null when Pango cannot be
    // loaded or the text cannot be laid out (it is not valid UTF-8).
    static std::shared_ptr<const ShapedLine> Make(const char* text, size_t length);

    ShapedLine(_PangoLayout* layout, std::string text);
    ~ShapedLine();
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    const std::string& Text() const { return fText; }
    double Width() const { return fWidth; }
    // Whether the line runs right to left (its first strong character
    // does): a field aligns such a text right.
    bool RightToLeft() const { return fRightToLeft; }

    // Where the caret stands before the character at index (at the end for
    // the text's length).
    double CaretX(size_t index) const;
    // The index of the caret place nearest to x.
    size_t IndexAt(double x) const;
    // The pieces of the line, left to right, that show the characters from
    // `from` up to `to`: one piece for a run of one direction, more where
    // directions mix.
    std::vector<std::pair<double, double>> Ranges(size_t from, size_t to) const;

    // Draws the line in the colour set for drawing, the left end of its
    // baseline at (x, baseline). Only the glyphs that can show inside the
    // clip region are sent, a bounded number per request.
    void Draw(double x, int baseline) const;

    // What Draw draws, glyph by glyph from left to right: the byte index of
    // the character it shows, where it starts, and whether it is the box of
    // a character that no installed font has.
    struct Glyph {
        size_t index;
        double x;
        unsigned id;
        bool missing;
    };
    std::vector<Glyph> Glyphs() const;
    int MissingGlyphs() const;

private:
    _PangoLayout* fLayout;
    std::string fText;
    double fWidth = 0;
    int fLeft = 0; // the line's logical left edge, in Pango units
    bool fRightToLeft = false;
};

// What the text path does with a text in the UI font at size: whether it
// shapes it, the width it measures and the glyphs it draws, from left to
// right (a plain text's glyphs are its characters in the UI font). Takes
// the lock and opens the display itself.
struct DrawnLine {
    bool shaped = false;
    double width = 0;
    std::vector<ShapedLine::Glyph> glyphs;
};
DrawnLine drawnLine(const char* text, size_t length, float size);

} // namespace host

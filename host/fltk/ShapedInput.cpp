#include "host/fltk/ShapedInput.h"

#include "host/fltk/TextPath.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <FL/fl_utf8.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace host {

namespace {

// Room kept between the frame's inside and the text, as FLTK keeps it.
constexpr int kInset = 1;
// The caret's width, as FLTK draws it.
constexpr int kCaretWidth = 2;

// Whether a character is part of a word: letters and digits are, and so
// is every character past ASCII but the common punctuation and spaces;
// '-', '.', '/', '_' and the like end a word.
bool isWordCharacter(unsigned code)
{
    if (code < 0x80)
        return std::isalnum(int(code)) != 0;
    return !(code >= 0xA0 && code <= 0xBF) && !(code >= 0x2000 && code <= 0x206F)
        && !(code >= 0x3000 && code <= 0x303F) && !(code >= 0xFF00 && code <= 0xFF0F);
}

// The start and end of the word at a byte offset of text (both the offset
// when no word is there).
std::pair<int, int> wordAround(const char* text, int length, int at)
{
    // The characters' starts and whether each is part of a word.
    std::vector<std::pair<int, bool>> characters;
    for (int i = 0; i < length;) {
        int size = 0;
        unsigned code = fl_utf8decode(text + i, text + length, &size);
        characters.emplace_back(i, isWordCharacter(code));
        i += std::max(1, size);
    }
    if (characters.empty())
        return {at, at};
    // The character at the offset; past the end, or past a word's end, the
    // one before it.
    size_t k = 0;
    while (k + 1 < characters.size() && characters[k + 1].first <= at)
        k++;
    if (!characters[k].second && k > 0 && characters[k].first == at && characters[k - 1].second)
        k--;
    if (!characters[k].second)
        return {at, at};
    size_t first = k, last = k;
    while (first > 0 && characters[first - 1].second)
        first--;
    while (last + 1 < characters.size() && characters[last + 1].second)
        last++;
    int end = last + 1 < characters.size() ? characters[last + 1].first : length;
    return {characters[first].first, end};
}

} // namespace

ShapedInput::ShapedInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h)
{
}

namespace {

// The input's text as a shaped line in its own font; null while FLTK
// draws it. Sets the font for drawing.
std::shared_ptr<const ShapedLine> shapedText(const Fl_Input& input)
{
    fl_font(input.textfont(), input.textsize());
    // A secret is FLTK's to draw: one bullet per character, never its glyphs.
    if (input.input_type() == FL_SECRET_INPUT)
        return nullptr;
    const char* text = input.value();
    size_t length = size_t(std::max(0, input.size()));
    if (!text || length == 0 || !needsShaping(text, length))
        return nullptr;
    return ShapedLine::Make(text, length);
}

} // namespace

int ShapedInput::handle(int event)
{
    if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE) {
        if (std::shared_ptr<const ShapedLine> line = shapedText(*this))
            return handleShapedMouse(event, *line);
    }
    if (event == FL_PUSH && Fl::event_clicks() == 1 && Fl::event_button() == FL_LEFT_MOUSE
        && input_type() != FL_SECRET_INPUT) {
        // FLTK's own words run on over '-', '/' and more: the click places
        // the caret as a single click would, and the word is ours.
        Fl::event_clicks(0);
        int taken = Fl_Input::handle(event);
        Fl::event_clicks(1);
        SelectWordAt(position());
        return taken;
    }
    return Fl_Input::handle(event);
}

void ShapedInput::SelectWordAt(int index)
{
    std::pair<int, int> word = wordAround(value(), size(), index);
    position(word.second, word.first);
}

double ShapedInput::lineLeft() const
{
    return x() + Fl::box_dx(box()) + kInset - fScroll;
}

int ShapedInput::handleShapedMouse(int event, const ShapedLine& line)
{
    int index = int(line.IndexAt(Fl::event_x() - lineLeft()));
    switch (event) {
        case FL_PUSH:
            if (Fl::focus() != this) {
                Fl::focus(this);
                handle(FL_FOCUS);
            }
            if (Fl::event_button() == FL_MIDDLE_MOUSE) {
                // The primary selection goes in where the button was pressed.
                if (!readonly()) {
                    position(index);
                    Fl::paste(*this, 0);
                }
                return 1;
            }
            if (Fl::event_clicks() == 1) {
                SelectWordAt(index);
            } else if (Fl::event_clicks() > 1) {
                position(size(), 0);
            } else if (Fl::event_state(FL_SHIFT)) {
                position(index, mark());
            } else {
                position(index, index);
            }
            fAnchor = mark();
            return 1;
        case FL_DRAG:
            if (Fl::event_clicks() == 0)
                position(index, fAnchor);
            return 1;
        default:
            // The selected text becomes the primary selection, as FLTK's own
            // selection does.
            if (mark() != position())
                copy(0);
            return 1;
    }
}

void ShapedInput::draw()
{
    if (input_type() == FL_HIDDEN_INPUT)
        return;
    Fl_Boxtype frame = box();
    if (damage() & FL_DAMAGE_ALL)
        draw_box(frame, color());
    drawText(x() + Fl::box_dx(frame), y() + Fl::box_dy(frame), w() - Fl::box_dw(frame),
        h() - Fl::box_dh(frame));
}

void ShapedInput::drawStart(int X, int Y, int W, int H)
{
    // FLTK keeps a text that does not fit scrolled to the caret, also
    // without the focus: such a field shows the text's start instead, where
    // FLTK puts it when it is not scrolled. The caret stays where it was.
    fl_push_clip(X, Y, W, H);
    fl_color(color());
    fl_rectf(X, Y, W, H);
    int height = fl_height();
    int baseline = Y + (H - height) / 2 + height - fl_descent();
    fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
    fl_draw(value(), size(), float(X + kInset), float(baseline));
    fl_pop_clip();
}

void ShapedInput::drawText(int X, int Y, int W, int H)
{
    std::shared_ptr<const ShapedLine> line = shapedText(*this);
    if (!line) {
        fScroll = 0;
        if (Fl::focus() != this && input_type() != FL_SECRET_INPUT && size() > 0
            && fl_width(value(), size()) + 2 * kInset + kCaretWidth > W)
            drawStart(X, Y, W, H);
        else
            drawtext(X, Y, W, H);
        return;
    }
    fl_push_clip(X, Y, W, H);
    fl_color(color());
    fl_rectf(X, Y, W, H);

    // Scroll only as far as it takes to show the caret; a field without
    // the focus shows the text's start, which a right-to-left text has at
    // its right end. Such a text that fits is aligned right (the scroll is
    // then negative).
    bool focused = Fl::focus() == this;
    double caret = line->CaretX(size_t(position()));
    double room = std::max(0, W - 2 * kInset - kCaretWidth);
    if (line->Width() <= room || !focused) {
        fScroll = line->RightToLeft() ? line->Width() - room : 0;
    } else {
        fScroll = std::clamp(fScroll, caret - room, caret);
        fScroll = std::clamp(fScroll, 0.0, line->Width() - room);
    }
    double left = lineLeft();
    int height = fl_height();
    int top = Y + (H - height) / 2;
    int baseline = top + height - fl_descent();

    int from = std::min(position(), mark());
    int to = std::max(position(), mark());
    Fl_Color ink = active_r() ? textcolor() : fl_inactive(textcolor());
    std::vector<std::pair<double, double>> selected;
    if (focused && from < to)
        selected = line->Ranges(size_t(from), size_t(to));
    fl_color(selection_color());
    for (const auto& piece : selected) {
        int a = int(std::floor(left + piece.first));
        int b = int(std::ceil(left + piece.second));
        fl_rectf(a, top, b - a, height);
    }
    fl_color(ink);
    line->Draw(left, baseline);
    // The selected characters again, in the colour that shows on the
    // selection.
    for (const auto& piece : selected) {
        int a = int(std::floor(left + piece.first));
        int b = int(std::ceil(left + piece.second));
        fl_push_clip(a, top, b - a, height);
        fl_color(fl_contrast(ink, selection_color()));
        line->Draw(left, baseline);
        fl_pop_clip();
    }
    if (focused && from == to && !readonly()) {
        fl_color(cursor_color());
        fl_rectf(int(std::lround(left + caret)), top, kCaretWidth, height);
    }
    fl_pop_clip();
}

} // namespace host

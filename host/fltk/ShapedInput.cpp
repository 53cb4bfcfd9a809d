#include "host/fltk/ShapedInput.h"

#include "host/fltk/TextPath.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <memory>

namespace host {

namespace {

// Room kept between the frame's inside and the text, as FLTK keeps it.
constexpr int kInset = 1;
// The caret's width, as FLTK draws it.
constexpr int kCaretWidth = 2;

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
    return Fl_Input::handle(event);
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
                position(word_end(index), word_start(index));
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

void ShapedInput::drawText(int X, int Y, int W, int H)
{
    std::shared_ptr<const ShapedLine> line = shapedText(*this);
    if (!line) {
        fScroll = 0;
        drawtext(X, Y, W, H);
        return;
    }
    fl_push_clip(X, Y, W, H);
    fl_color(color());
    fl_rectf(X, Y, W, H);

    // Scroll only as far as it takes to show the caret.
    double caret = line->CaretX(size_t(position()));
    double room = std::max(0, W - 2 * kInset - kCaretWidth);
    if (line->Width() <= room) {
        fScroll = 0;
    } else {
        fScroll = std::clamp(fScroll, caret - room, caret);
        fScroll = std::clamp(fScroll, 0.0, line->Width() - room);
    }
    double left = lineLeft();
    int height = fl_height();
    int top = Y + (H - height) / 2;
    int baseline = top + height - fl_descent();

    bool focused = Fl::focus() == this;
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

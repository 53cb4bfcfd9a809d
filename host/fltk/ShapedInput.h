// FLTK's one-line input, with its text drawn through the text path. While
// the text is plain, FLTK draws it and places the caret itself. A text that
// needs shaping is drawn here as one shaped line: in its visual order, the
// caret where the character at the insertion point shows, the selection
// over the characters it holds (in pieces where directions mix), and a
// click or a drag placing the caret at the character under the pointer.
// The editing model stays FLTK's: the caret and the selection are byte
// offsets into the logical (typed) text, and the keys move them through it.
#pragma once

#include <FL/Fl_Input.H>

namespace host {

class ShapedLine;

class ShapedInput : public Fl_Input {
public:
    ShapedInput(int x, int y, int w, int h);

    int handle(int event) override;
    // Selects the word at a byte offset of the text, as a double click
    // does: a run of letters and digits.
    void SelectWordAt(int index);

protected:
    void draw() override;
    // Draws the text inside the frame, at (x, y, w, h): FLTK's own drawing
    // for a plain text, the shaped line otherwise.
    void drawText(int x, int y, int w, int h);

private:
    int handleShapedMouse(int event, const ShapedLine& line);
    void drawStart(int x, int y, int w, int h);
    // Where the line's left end is drawn, in window coordinates.
    double lineLeft() const;

    double fScroll = 0; // how far the line is moved left to show the caret
    int fAnchor = 0;    // where a drag's selection started
};

} // namespace host

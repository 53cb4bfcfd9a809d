// A one-line text as a text field edits it: UTF-8 bytes with a caret that
// stands between clusters (a glyph with the zero-width marks after it), and
// the stretch of columns that a field of a given width shows, scrolled so
// that the caret stays in view. Bytes that the editing does not touch are
// kept exactly, invalid ones included. A masked text shows as one star per
// cluster, each one column wide, whatever its glyphs' widths.
#pragma once

#include <cstddef>
#include <string>

namespace host::tty {

class LineEditor {
public:
    // The caret goes to the end.
    void SetText(const std::string& text);
    void Mask(bool masked) { fMasked = masked; }
    const std::string& Text() const { return fText; }

    // Inserts at the caret and moves the caret past what was inserted.
    void Insert(const std::string& text);
    bool Backspace(); // false when there was nothing before the caret
    bool Delete();    // false when there was nothing after it
    void Left();
    void Right();
    void Home();
    void End();
    // A shell's line-editing keys. A word is a run of letters and digits.
    void KillToStart(); // deletes what is before the caret
    void KillToEnd();   // deletes what is after it
    void KillWordBefore();
    void WordLeft();  // to the start of this word or the one before
    void WordRight(); // to the end of this word or the one after

    size_t Caret() const { return fCaret; }
    int CaretColumn() const;
    // Puts the caret at the cluster boundary nearest to a column of the
    // whole text.
    void PlaceCaretAt(int column);

    // Scrolls so that the caret shows in a field this many columns wide,
    // with room for it after the last glyph.
    void Fit(int width);
    int Scroll() const { return fScroll; }
    // Whether text goes on past the right edge of a field this wide.
    bool MoreAfter(int width) const { return columnsTo(fText.size()) > fScroll + width; }
    // What the field shows from the scroll on, at most width columns; a
    // wide glyph cut by either edge shows as blanks.
    std::wstring Visible(int width) const;

private:
    size_t previousBoundary(size_t at) const;
    size_t wordStartBefore(size_t at) const;
    size_t nextBoundary(size_t at) const;
    // The columns the text takes up to a byte offset, as shown.
    int columnsTo(size_t at) const;

    std::string fText;
    bool fMasked = false;
    size_t fCaret = 0;
    int fScroll = 0;
};

} // namespace host::tty

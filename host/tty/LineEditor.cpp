#include "host/tty/LineEditor.h"

#include "host/tty/TextCells.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace host::tty {

namespace {

// The byte offsets where a cluster starts, and the text's end.
std::vector<size_t> boundaries(const std::string& text)
{
    std::vector<size_t> at;
    for (const Glyph& glyph : glyphsOf(text)) {
        if (glyph.width > 0 || at.empty())
            at.push_back(glyph.offset);
    }
    at.push_back(text.size());
    return at;
}

} // namespace

void LineEditor::SetText(const std::string& text)
{
    fText = text;
    fCaret = fText.size();
    fScroll = 0;
}

void LineEditor::Insert(const std::string& text)
{
    fText.insert(fCaret, text);
    fCaret += text.size();
}

bool LineEditor::Backspace()
{
    if (fCaret == 0)
        return false;
    size_t from = previousBoundary(fCaret);
    fText.erase(from, fCaret - from);
    fCaret = from;
    return true;
}

bool LineEditor::Delete()
{
    if (fCaret >= fText.size())
        return false;
    size_t to = nextBoundary(fCaret);
    fText.erase(fCaret, to - fCaret);
    return true;
}

void LineEditor::Left()
{
    fCaret = previousBoundary(fCaret);
}

void LineEditor::Right()
{
    fCaret = nextBoundary(fCaret);
}

void LineEditor::Home()
{
    fCaret = 0;
}

void LineEditor::End()
{
    fCaret = fText.size();
}

size_t LineEditor::previousBoundary(size_t at) const
{
    size_t found = 0;
    for (size_t b : boundaries(fText)) {
        if (b >= at)
            break;
        found = b;
    }
    return found;
}

size_t LineEditor::nextBoundary(size_t at) const
{
    for (size_t b : boundaries(fText)) {
        if (b > at)
            return b;
    }
    return fText.size();
}

int LineEditor::columnsTo(size_t at) const
{
    if (!fMasked)
        return textColumns(fText.data(), at);
    int stars = 0;
    for (size_t b : boundaries(fText))
        stars += b < at;
    return stars;
}

int LineEditor::CaretColumn() const
{
    return columnsTo(fCaret);
}

void LineEditor::PlaceCaretAt(int column)
{
    size_t best = 0;
    int bestDistance = -1;
    for (size_t b : boundaries(fText)) {
        int distance = std::abs(column - columnsTo(b));
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = b;
        }
    }
    fCaret = best;
}

void LineEditor::Fit(int width)
{
    width = std::max(1, width);
    int caret = CaretColumn();
    int total = columnsTo(fText.size());
    if (caret < fScroll)
        fScroll = caret;
    if (caret > fScroll + width - 1)
        fScroll = caret - width + 1;
    // No empty stretch at the end while there is text left of the field.
    fScroll = std::max(0, std::min(fScroll, total + 1 - width));
}

std::wstring LineEditor::Visible(int width) const
{
    if (fMasked) {
        int stars = std::max(0, std::min(columnsTo(fText.size()) - fScroll, width));
        return std::wstring(size_t(stars), L'*');
    }
    std::wstring shown;
    int column = 0;
    int right = fScroll + width;
    bool lastShown = false; // whether the glyph a mark belongs to shows
    for (const Glyph& glyph : glyphsOf(fText)) {
        int start = column;
        column += glyph.width;
        if (glyph.width == 0) {
            if (lastShown && glyph.shown)
                shown.push_back(glyph.shown);
            continue;
        }
        lastShown = false;
        if (column <= fScroll || start >= right)
            continue;
        if (start < fScroll || column > right) {
            for (int c = std::max(start, fScroll); c < std::min(column, right); c++)
                shown.push_back(L' ');
            continue;
        }
        shown.push_back(glyph.shown);
        lastShown = true;
    }
    return shown;
}

} // namespace host::tty

/*
 * Edits one line of UTF-8 text with the caret as a byte offset, yet moves and deletes by whole
 * clusters. The helpers cut the text into clusters anew on each call, so no cached positions have
 * to follow an edit; the caret methods pick an offset from those cuts, and the deletions erase
 * between it and the caret. For display, columnsTo turns offsets into columns. Apart from SetText,
 * edits leave the scroll alone, so Fit has to run after a change and before Visible for the caret
 * to be in view.
 */
#include "host/tty/LineEditor.h"

#include "host/tty/TextCells.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <utility>
#include <vector>

namespace host::tty {

namespace {

// The byte offsets where a cluster starts, and the text's end.
std::vector<size_t> boundaries(const std::string& text)
{
    // A zero-width mark starts no cluster, except at the very start of the text, where it has no
    // glyph to join. The end is added even to an empty text, which gives the single boundary 0.
    std::vector<size_t> at;
    for (const Glyph& glyph : glyphsOf(text)) {
        if (glyph.width > 0 || at.empty())
            at.push_back(glyph.offset);
    }
    at.push_back(text.size());
    return at;
}

// The clusters' starts with whether each is part of a word: letters and
// digits are, everything else (blanks, '-', '.', '/') is not.
std::vector<std::pair<size_t, bool>> wordClusters(const std::string& text)
{
    std::vector<std::pair<size_t, bool>> clusters;
    for (const Glyph& glyph : glyphsOf(text)) {
        // The first glyph decides for its whole cluster, by the C locale in force. Unlike
        // boundaries, this adds no entry for the text's end.
        if (glyph.width > 0 || clusters.empty())
            clusters.emplace_back(glyph.offset, std::iswalnum(wint_t(glyph.shown)) != 0);
    }
    return clusters;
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
    // A base glyph goes together with its marks: an "e" followed by a two-byte accent loses three
    // bytes at once.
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

void LineEditor::KillToStart()
{
    fText.erase(0, fCaret);
    fCaret = 0;
}

void LineEditor::KillToEnd()
{
    // At the end of the text this erases nothing; a caret beyond it would make erase throw, so
    // each method keeps fCaret at or below the size.
    fText.erase(fCaret);
}

void LineEditor::KillWordBefore()
{
    size_t from = wordStartBefore(fCaret);
    fText.erase(from, fCaret - from);
    fCaret = from;
}

void LineEditor::WordLeft()
{
    fCaret = wordStartBefore(fCaret);
}

void LineEditor::WordRight()
{
    // Past what is not a word, then to the end of the word.
    std::vector<std::pair<size_t, bool>> clusters = wordClusters(fText);
    // In "ab  cd" with the caret at 2, the blanks are passed up to 4 and the word up to the end,
    // so the caret lands at 6.
    size_t i = 0;
    while (i < clusters.size() && clusters[i].first < fCaret)
        i++;
    while (i < clusters.size() && !clusters[i].second)
        i++;
    while (i < clusters.size() && clusters[i].second)
        i++;
    fCaret = i < clusters.size() ? clusters[i].first : fText.size();
}

size_t LineEditor::wordStartBefore(size_t at) const
{
    // Back past what is not a word, then to the start of the word.
    std::vector<std::pair<size_t, bool>> clusters = wordClusters(fText);
    // In "foo bar-" from 8, the "-" is passed first, then "bar", which gives 4. With no word
    // before, it ends at 0.
    size_t i = 0;
    while (i < clusters.size() && clusters[i].first < at)
        i++;
    while (i > 0 && !clusters[i - 1].second)
        i--;
    while (i > 0 && clusters[i - 1].second)
        i--;
    return i < clusters.size() ? clusters[i].first : (clusters.empty() ? 0 : fText.size());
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
    // Counts the clusters that start before the offset. The end boundary is never below it, so the
    // whole of "abc" gives 3.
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
        // On a tie the earlier boundary stays: column 1 of a two-column glyph at the start puts
        // the caret at 0.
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
    // The caret needs a cell of its own, so the last column it may stand on is fScroll + width -
    // 1. With width 5 and the caret at column 10, the scroll becomes 6.
    if (caret > fScroll + width - 1)
        fScroll = caret - width + 1;
    // No empty stretch at the end while there is text left of the field.
    fScroll = std::max(0, std::min(fScroll, total + 1 - width));
}

std::wstring LineEditor::Visible(int width) const
{
    if (fMasked) {
        // After a deletion the scroll may lie past the end until Fit runs, hence the lower bound
        // of 0.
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
        // A mark takes no column and is shown only if its base glyph was, so none attaches to a
        // blank or to an earlier glyph.
        if (glyph.width == 0) {
            if (lastShown && glyph.shown)
                shown.push_back(glyph.shown);
            continue;
        }
        lastShown = false;
        if (column <= fScroll || start >= right)
            continue;
        // Only the columns inside the field become blanks, which keeps the glyphs after it in
        // their places.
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

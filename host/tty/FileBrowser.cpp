/*
 * Walks the user through folders in a box until a path is picked and handed to the callback. open
 * reads a folder into fListing and rebuilds fRows from it; TakeKey moves fHot over those rows or
 * hands one to activate, which opens a folder or picks a path. A TakeKey that returns false asks
 * for the box to be closed. Draw fits fTop to the highlight and sets fPage, the step of the page
 * keys.
 */
#include "host/tty/FileBrowser.h"

#include "host/storage/Path.h"
#include "host/support/OneLine.h"
#include "host/tty/Canvas.h"
#include "host/tty/Curses.h"
#include "host/tty/TextCells.h"

#include <algorithm>

namespace host::tty {

namespace {

host::ListingOptions optionsFor(const host::FieldChooser& chooser, bool hidden)
{
    host::ListingOptions options;
    options.foldersOnly = chooser.mode == host::FieldChooser::Folder;
    options.showHidden = hidden;
    options.patterns = host::filterPatterns(chooser.filter.c_str());
    return options;
}

// The listing needs its options while the constructor's initializer list runs, so the flag is
// found here, ahead of the body, which calls chooserStartFolder again for the folder.
bool startHidden(const std::string& text)
{
    bool hidden = false;
    host::chooserStartFolder(text, &hidden);
    return hidden;
}

// The name part of a field's text, when the text names an entry of the
// folder rather than the folder itself.
std::string nameOf(const std::string& text, const std::string& folder)
{
    BPath path(text.c_str());
    // In folder "/a" the text "/a/b" gives "b", while "/a" and "/a/b/" give nothing. The null
    // check comes before the comparison, which needs a real string.
    if (text.empty() || !path.Path() || path.Path() == folder || text.back() == '/')
        return "";
    return path.Leaf() ? path.Leaf() : "";
}

} // namespace

FileBrowser::FileBrowser(const host::FieldChooser& chooser, const std::string& text, Pick pick)
    : fMode(chooser.mode),
      fFilter(chooser.filter),
      fListing(optionsFor(chooser, startHidden(text))),
      fPick(std::move(pick))
{
    bool hidden = false;
    std::string folder = host::chooserStartFolder(text, &hidden);
    // The field's text names a file of this folder: it starts highlighted,
    // and a save keeps its name.
    std::string leaf = nameOf(text, folder);
    if (fMode == host::FieldChooser::Save)
        fName = leaf;
    open(folder, leaf);
}

void FileBrowser::open(const std::string& folder, const std::string& highlight)
{
    // A failed read goes on only while there are no rows, as in the constructor. folder may refer
    // to a path inside fRows, as activate passes it, so it must not be used once they are cleared.
    if (!fListing.Read(folder) && !fRows.empty())
        return; // an unreadable folder is not entered
    fRows.clear();
    fTyped.clear();
    if (fMode != host::FieldChooser::Open) {
        bool save = fMode == host::FieldChooser::Save;
        std::string path = fListing.Folder();
        // Folder "/a" and name "x" give "/a/x"; the root adds no second slash, and an empty name
        // leaves "/a/".
        if (save)
            path = (path == "/" ? "/" : path + "/") + fName;
        // Not marked as a folder, so activate picks it rather than opens it.
        fRows.push_back(Row{save ? "./  (save here)" : "./  (choose this folder)", path, false});
    }
    fFirstEntry = fRows.size();
    if (fListing.Entries().empty() && fListing.Folder() != "/")
        fRows.push_back(Row{"../", host::parentFolder(fListing.Folder()), true});
    for (const host::FolderEntry& entry : fListing.Entries())
        fRows.push_back(Row{
            entry.folder ? entry.name + "/" : entry.name, fListing.PathOf(entry), entry.folder});
    // The highlight starts on the entry named, else on the first one
    // below "..".
    fHot
        = fRows.size() > fFirstEntry + 1 && fRows[fFirstEntry].shown == "../" ? fFirstEntry + 1 : 0;
    fTop = 0;
    // A "../" row added above for an empty listing has no entry behind it, hence the check of the
    // listing's size.
    for (size_t i = fFirstEntry; i < fRows.size(); i++) {
        if (!highlight.empty() && fListing.Entries().size() > i - fFirstEntry
            && fListing.Entries()[i - fFirstEntry].name == highlight)
            fHot = i;
    }
}

void FileBrowser::typed(const std::string& text)
{
    // With "a" typed, a "b" looks for "ab" first and, if nothing begins so, for "b" alone. When
    // that fails too, the highlight stays and the typed text is left empty.
    int found = fListing.FindTyped(fTyped + text);
    if (found < 0) {
        fTyped.clear();
        found = fListing.FindTyped(text);
    }
    if (found < 0)
        return;
    fTyped += text;
    fHot = fFirstEntry + size_t(found);
}

bool FileBrowser::activate(const Row& row)
{
    if (row.folder) {
        // Copied because open changes the listing's folder. Going up from "/a/b" highlights "b".
        std::string from = fListing.Folder();
        bool up = row.path == host::parentFolder(from) && row.shown == "../";
        size_t slash = from.find_last_of('/');
        open(row.path, up && slash != std::string::npos ? from.substr(slash + 1) : "");
        return true;
    }
    // A path that cannot stand on one line of the answers is not taken.
    if (!host::isOneLine(row.path.data(), row.path.size()))
        return true;
    // The pick runs while the box still exists; the false after it lets Form::TakeKey destroy it.
    fPick(row.path);
    return false;
}

bool FileBrowser::TakeKey(const Key& key)
{
    // An empty root in open mode has no rows, and fRows[fHot] below would be out of range.
    if (fRows.empty())
        return key.kind != Key::Escape;
    if (moveInList(key, fRows.size(), fPage, &fHot)) {
        fTyped.clear();
        return true;
    }
    switch (key.kind) {
        case Key::Escape:
            return false;
        case Key::Enter:
            return activate(fRows[fHot]);
        case Key::Right:
            if (fRows[fHot].folder)
                return activate(fRows[fHot]);
            break;
        case Key::Left:
        case Key::Backspace:
            if (fListing.Folder() != "/")
                return activate(Row{"../", host::parentFolder(fListing.Folder()), true});
            break;
        case Key::Text:
            typed(key.text);
            return true;
        default:
            return true;
    }
    fTyped.clear();
    return true;
}

void FileBrowser::Draw(Canvas& screen, const Cells&)
{
    // A box over the whole screen, but for a margin where there is room.
    int margin = screen.RowCount() > 12 && screen.ColumnCount() > 40 ? 1 : 0;
    int top = margin;
    int left = margin * 2;
    int rows = screen.RowCount() - 2 * margin;
    int width = screen.ColumnCount() - 4 * margin;
    if (rows < 3 || width < 6)
        return;
    int inner = width - 2;
    screen.Frame(top, left, rows, width, Look::List);
    // The folder's path keeps its end, where the user is.
    std::string title = " " + cutToColumns(fListing.Folder(), inner - 4, true) + " ";
    screen.Text(top, left + 2, inner - 2, title, Look::Title);
    if (!fFilter.empty()) {
        std::string filter = " " + cutToColumns(fFilter, inner - 4) + " ";
        screen.Text(top + rows - 1, left + 2, inner - 2, filter, Look::List);
    }

    size_t shown = size_t(rows - 2);
    fPage = std::max<size_t>(1, shown);
    if (fHot < fTop)
        fTop = fHot;
    // With 20 rows shown and fTop 0, a highlight on row 25 moves fTop to 6, which puts it on the
    // last line.
    if (fHot >= fTop + shown)
        fTop = fHot - shown + 1;
    for (size_t i = 0; i < shown; i++) {
        int row = top + 1 + int(i);
        size_t index = fTop + i;
        if (index >= fRows.size()) {
            screen.Fill(row, left + 1, inner, L' ', Look::List);
            continue;
        }
        // The highlight is marked as well, for a terminal without colours.
        bool hot = index == fHot;
        screen.Text(row, left + 1, inner,
            (hot ? ">" : " ") + cutToColumns(fRows[index].shown, inner - 2) + " ",
            hot ? Look::ListChosen : Look::List, Align::Left, L' ');
    }
}

} // namespace host::tty

// The terminal's file chooser: a box over the panel listing one folder
// (host/storage/FolderListing), its path on the top edge and the filter,
// if any, on the bottom one. Up, Down, Home, End, Page Up and Page Down
// move the highlight; letters move it to the first entry that begins with
// what was typed since the last move (a letter that no entry continues
// with starts afresh); Enter or Right opens a folder, Enter picks a file;
// Backspace or Left goes to the parent, the folder it left highlighted;
// Escape closes the box and changes nothing.
//
// In folder mode only folders are listed, and a first entry picks the
// folder shown. In save mode a first entry puts the folder shown, with the
// name the field had, into the field, for the user to type the name there;
// picking an existing file works as in open mode.
#pragma once

#include "host/driver/ControlPeers.h"
#include "host/storage/FolderListing.h"
#include "host/tty/Overlay.h"

#include <functional>
#include <string>
#include <vector>

namespace host::tty {

class FileBrowser : public Overlay {
public:
    using Pick = std::function<void(const std::string& path)>;
    // text: the field's text, where the browser starts.
    FileBrowser(const host::FieldChooser& chooser, const std::string& text, Pick pick);

    void Draw(Canvas& screen, const Cells& anchor) override;
    bool TakeKey(const Key& key) override;

private:
    struct Row {
        std::string shown;
        std::string path;
        bool folder = false; // opens rather than picks
    };
    void open(const std::string& folder, const std::string& highlight);
    void typed(const std::string& text);
    // False once the row picked a path.
    bool activate(const Row& row);

    host::FieldChooser::Mode fMode;
    std::string fFilter;
    std::string fName; // save mode: the name the field had
    host::FolderListing fListing;
    std::vector<Row> fRows;
    size_t fFirstEntry = 0; // the row of the listing's first entry
    Pick fPick;
    std::string fTyped;
    size_t fHot = 0;
    size_t fTop = 0;  // the first row shown
    size_t fPage = 1; // rows shown at the last drawing
};

} // namespace host::tty

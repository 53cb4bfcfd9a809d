// A menu bar: its items in a row, an item that opens a pop-up drawn
// "[Label v]" with the label of the pop-up's marked item. Enter, Space or
// Down opens the focused item's list (Left and Right choose among several
// items); in the open list, Up, Down, Home, End, Page Up and Page Down move
// the highlight, Enter or Space chooses, and Escape closes the list only.
// A click on the bar opens the list, a click on an item chooses it. The
// choice marks the item (in a radio-mode menu) and invokes it, in the
// window's thread, as the X driver does.
#pragma once

#include "host/driver/ControlPeers.h"
#include "host/tty/Widget.h"

#include <vector>

namespace host::tty {

class MenuWidget : public Widget {
public:
    void SetEntries(std::vector<host::MenuEntry> entries);
    // Adds one entry before the one at index (or last) in the entries that
    // path leads to, a number per level; an empty path is the bar's own.
    void InsertEntry(const std::vector<int32>& path, int32 index, host::MenuEntry entry);

    bool Shows() const override { return true; }
    bool TakesFocus() const override { return true; }
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    const char* KeyHint() const override { return "Enter open"; }

    // The open list, drawn over the form below the bar (or above it, or
    // where it fits), and its keys and clicks: false for what it leaves.
    void DrawList(Canvas& canvas, const Cells& bar);
    bool ListKey(const Key& key);
    bool ListClick(int row, int column);

private:
    // The columns each bar item takes, from the bar's first.
    std::vector<int> itemStarts() const;
    std::string itemText(const host::MenuEntry& entry) const;
    void open(size_t item);
    void choose(const host::MenuEntry& entry);
    const std::vector<host::MenuEntry>* openEntries() const;
    void entriesChanged();

    std::vector<host::MenuEntry> fEntries;
    size_t fCurrent = 0; // the bar item that has the focus
    size_t fHot = 0;     // the highlighted entry of the open list
    int fListTop = 0;    // where the open list was drawn, in window cells
    int fListLeft = 0;
    int fListWidth = 0;
    size_t fListFirst = 0; // the first entry shown, when not all fit
    size_t fListShown = 0;
};

} // namespace host::tty

#include "host/interface/MenuBar.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"
#include "host/interface/MenuItem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

host::MenuBarPeer* barPeer(const BView* view)
{
    assert(dynamic_cast<host::MenuBarPeer*>(view->Peer()) != nullptr
        && "a menu bar without a menu bar's peer");
    return static_cast<host::MenuBarPeer*>(view->Peer());
}

std::vector<host::MenuEntry> entriesOf(const BMenu* menu);

host::MenuEntry entryOf(const BMenu* menu, BMenuItem* item)
{
    host::MenuEntry entry;
    entry.label = item->Label();
    entry.item = item;
    entry.marked = item->IsMarked();
    entry.enabled = item->IsEnabled();
    entry.radio = menu->IsRadioMode();
    if (item->Submenu()) {
        entry.hasSubmenu = true;
        entry.submenu = entriesOf(item->Submenu());
    }
    return entry;
}

std::vector<host::MenuEntry> entriesOf(const BMenu* menu)
{
    std::vector<host::MenuEntry> entries;
    entries.reserve(size_t(menu->CountItems()));
    for (int32 i = 0; BMenuItem* item = menu->ItemAt(i); i++)
        entries.push_back(entryOf(menu, item));
    return entries;
}

} // namespace

BMenuBar::BMenuBar(
    BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS, layout, resizeToFit,
        host::driver().MakeMenuBarPeer())
{
}

BMenuBar::~BMenuBar() = default;

// Each item's label with a margin on each side (and the arrow of an item
// that opens a pop-up), after a margin at each end of the bar; one line of
// text high. Items in a column stack those lines.
void BMenuBar::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float line = std::ceil(fh.ascent + fh.descent + fh.leading) + host::decorations().fieldPadding;
    float w = 0;
    float h = line;
    for (int32 i = 0; BMenuItem* item = ItemAt(i); i++) {
        float itemWidth
            = std::ceil(StringWidth(item->Label())) + 2 * host::decorations().menuItemPadding;
        if (item->Submenu())
            itemWidth += host::decorations().menuArrowWidth;
        if (Layout() == B_ITEMS_IN_ROW) {
            w += itemWidth;
        } else {
            w = std::max(w, itemWidth);
            if (i > 0)
                h += line;
        }
    }
    if (width)
        *width = w + 2 * host::decorations().menuBarMargin;
    if (height)
        *height = h;
}

void BMenuBar::ItemsChanged()
{
    barPeer(this)->SetEntries(entriesOf(this));
    BMenu::ItemsChanged();
}

// The peer finds the menu by the places of the items that hold it, from
// the bar down.
void BMenuBar::ItemAdded(BMenu* menu, int32 index)
{
    std::vector<int32> path;
    for (BMenu* inner = menu; inner != this; inner = inner->Supermenu()) {
        BMenu* above = inner->Supermenu();
        if (!above) {
            // A chain that does not lead here: show the whole tree again.
            ItemsChanged();
            return;
        }
        path.push_back(above->IndexOf(inner->Superitem()));
    }
    std::reverse(path.begin(), path.end());
    barPeer(this)->InsertEntry(path, index, entryOf(menu, menu->ItemAt(index)));
    BMenu::ItemAdded(menu, index);
}

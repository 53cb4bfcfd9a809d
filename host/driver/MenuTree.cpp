/*
 * Searches a menu and its nested submenus for an item, and inserts an entry at a place given by a
 * path of indices through nested entry lists.
 */
#include "host/driver/ControlPeers.h"

#include "host/interface/Menu.h"
#include "host/interface/MenuItem.h"

namespace host {

bool menuHolds(const BMenu* menu, const BMenuItem* wanted)
{
    for (int32 i = 0; BMenuItem* item = menu->ItemAt(i); i++) {
        if (item == wanted)
            return true;
        if (item->Submenu() && menuHolds(item->Submenu(), wanted))
            return true;
    }
    return false;
}

bool insertMenuEntry(
    std::vector<MenuEntry>* entries, const std::vector<int32>& path, int32 index, MenuEntry entry)
{
    std::vector<MenuEntry>* list = entries;
    for (int32 step : path) {
        // A step that names no entry fails before anything is inserted, so the lists stay as they
        // were.
        if (step < 0 || size_t(step) >= list->size())
            return false;
        list = &(*list)[size_t(step)].submenu;
    }
    // An index below 0 or past the end appends: with 3 entries, -1 and 7 both give 3.
    size_t at = index >= 0 && size_t(index) < list->size() ? size_t(index) : list->size();
    list->insert(list->begin() + std::ptrdiff_t(at), std::move(entry));
    return true;
}

} // namespace host

/*
 * Searches a menu tree depth first, stopping at the first match.
 */
#include "host/driver/ControlPeers.h"

#include "host/interface/Menu.h"
#include "host/interface/MenuItem.h"

namespace host {

bool menuHolds(const BMenu* menu, const BMenuItem* wanted)
{
    for (int32 i = 0; BMenuItem* item = menu->ItemAt(i); i++) {
        // wanted is only compared, never dereferenced, so the item need not still exist.
        if (item == wanted)
            return true;
        if (item->Submenu() && menuHolds(item->Submenu(), wanted))
            return true;
    }
    return false;
}

} // namespace host

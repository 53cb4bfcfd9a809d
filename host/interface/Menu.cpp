/*
 * Keeps an ordered list of items that the menu owns, and a link to the item holding it when it is
 * a submenu. A change to the list or to a mark refits the menu if it was made to resize, then is
 * reported upwards through ItemsChanged or ItemAdded, menu by menu, until one has no holder. Marks
 * set through itemMarked also keep radio mode to one marked item and can relabel the holder.
 */
#include "host/interface/Menu.h"

#include "host/interface/MenuItem.h"

#include <algorithm>

BMenu::BMenu(const char* name, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, B_WILL_DRAW, nullptr),
      fSuperitem(nullptr),
      fLayout(layout),
      fRadioMode(false),
      fLabelFromMarked(false),
      fResizeToFit(false)
{
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
    bool resizeToFit, host::ViewPeer* peer)
    : BView(frame, name, resizingMode, flags, peer),
      fSuperitem(nullptr),
      fLayout(layout),
      fRadioMode(false),
      fLabelFromMarked(false),
      fResizeToFit(resizeToFit)
{
}

// The holder's pointer is cleared first so that it does not dangle. The list is emptied and each
// item's fMenu cleared before the delete, so an item being destroyed and this menu no longer refer
// to each other.
BMenu::~BMenu()
{
    if (fSuperitem)
        fSuperitem->fSubmenu = nullptr;
    std::vector<BMenuItem*> items;
    items.swap(fItems);
    for (BMenuItem* item : items) {
        item->fMenu = nullptr;
        delete item;
    }
}

bool BMenu::AddItem(BMenuItem* item)
{
    return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
    // An index equal to CountItems() appends. On false the item still belongs to the caller; one
    // that sits in a menu must be removed from it first.
    if (!item || item->fMenu || index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    item->fMenu = this;
    // An item that arrives marked takes the mark from the others in radio mode, and is reported by
    // ItemsChanged instead of ItemAdded.
    if (item->fMarked)
        itemMarked(item, true);
    else
        ItemAdded(this, index);
    return true;
}

bool BMenu::AddItem(BMenu* submenu)
{
    if (!submenu || submenu->fSuperitem || submenu == this)
        return false;
    BMenuItem* item = new BMenuItem(submenu);
    if (!AddItem(item)) {
        delete item;
        return false;
    }
    return true;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    BMenuItem* item = fItems[size_t(index)];
    fItems.erase(fItems.begin() + index);
    // The caller now owns the item, and with fMenu cleared AddItem will accept it again.
    item->fMenu = nullptr;
    ItemsChanged();
    return item;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[size_t(index)];
}

int32 BMenu::CountItems() const
{
    return int32(fItems.size());
}

int32 BMenu::IndexOf(BMenuItem* item) const
{
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return found == fItems.end() ? -1 : int32(found - fItems.begin());
}

BMenuItem* BMenu::FindItem(const char* label) const
{
    if (!label)
        return nullptr;
    // The search goes depth first: a match inside an earlier item's submenu wins over a later item
    // of this menu.
    for (BMenuItem* item : fItems) {
        if (item->fLabel == label)
            return item;
        if (item->Submenu()) {
            if (BMenuItem* inner = item->Submenu()->FindItem(label))
                return inner;
        }
    }
    return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
    for (BMenuItem* item : fItems) {
        if (item->IsMarked())
            return item;
    }
    return nullptr;
}

void BMenu::SetRadioMode(bool on)
{
    fRadioMode = on;
    if (on) {
        // Radio mode keeps the first marked item and no other.
        BMenuItem* first = FindMarked();
        // The flags are cleared directly, so one ItemsChanged at the end covers them all.
        // FindMarked gives the same item before and after, so a holder's label taken from it stays
        // right.
        for (BMenuItem* item : fItems) {
            if (item != first)
                item->fMarked = false;
        }
    }
    ItemsChanged();
}

bool BMenu::IsRadioMode() const
{
    return fRadioMode;
}

void BMenu::SetLabelFromMarked(bool on)
{
    fLabelFromMarked = on;
    if (on && fSuperitem) {
        BMenuItem* marked = FindMarked();
        fSuperitem->SetLabel(marked ? marked->Label() : (Name() ? Name() : ""));
    }
}

bool BMenu::IsLabelFromMarked() const
{
    return fLabelFromMarked;
}

BMenu* BMenu::Supermenu() const
{
    return fSuperitem ? fSuperitem->Menu() : nullptr;
}

// A menu without a native side of its own (a pop-up held by a bar) tells
// the menu above it, which shows its items.
void BMenu::ItemsChanged()
{
    fitItems();
    if (BMenu* above = Supermenu())
        above->ItemsChanged();
}

void BMenu::ItemAdded(BMenu* menu, int32 index)
{
    fitItems();
    // The index counts within the menu that received the item, so both are passed up unchanged.
    if (BMenu* above = Supermenu())
        above->ItemAdded(menu, index);
}

void BMenu::fitItems()
{
    if (fResizeToFit && Peer()) {
        float width = 0;
        float height = 0;
        GetPreferredSize(&width, &height);
        ResizeTo(width, height);
    }
}

void BMenu::itemMarked(BMenuItem* item, bool marked)
{
    // Only marking clears the others; unmarking the marked item leaves a radio menu with none.
    if (marked && fRadioMode) {
        for (BMenuItem* other : fItems) {
            if (other != item)
                other->fMarked = false;
        }
    }
    item->fMarked = marked;
    if (fLabelFromMarked && fSuperitem) {
        // The holder shows the marked item's label, or the menu's own name
        // when nothing is marked. Relabelling it tells the menu above.
        BMenuItem* shown = FindMarked();
        fSuperitem->SetLabel(shown ? shown->Label() : (Name() ? Name() : ""));
    }
    ItemsChanged();
}

/*
 * Holds an item's label, mark and enabled flag, and links its menu to its submenu. A change made
 * while the item is in a menu is reported to that menu, which updates the menus above; outside a
 * menu only the item's own fields change. Menu and item reach into each other's private links, so
 * both sides must be kept in step.
 */
#include "host/interface/MenuItem.h"

#include "host/interface/Menu.h"
#include "host/interface/Window.h"

#include <algorithm>

BMenuItem::BMenuItem(const char* label, BMessage* message, char, uint32)
    : BInvoker(message),
      fLabel(label ? label : ""),
      fSubmenu(nullptr),
      fMenu(nullptr),
      fMarked(false),
      fEnabled(true)
{
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
    : BInvoker(message),
      fSubmenu(submenu),
      fMenu(nullptr),
      fMarked(false),
      fEnabled(true)
{
    if (submenu) {
        submenu->fSuperitem = this;
        // The submenu may have been marked before it had a holder, so the label is taken from its
        // marked item here, or else from its name.
        BMenuItem* marked = submenu->IsLabelFromMarked() ? submenu->FindMarked() : nullptr;
        if (marked)
            fLabel = marked->fLabel;
        else if (submenu->Name())
            fLabel = submenu->Name();
    }
}

BMenuItem::~BMenuItem()
{
    // When the menu itself is being deleted it has already cleared fMenu, and this step is
    // skipped.
    if (fMenu) {
        auto& items = fMenu->fItems;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
    }
    if (fSubmenu) {
        // Without this the submenu's destructor would write back into this half-destroyed item.
        fSubmenu->fSuperitem = nullptr;
        delete fSubmenu;
    }
}

void BMenuItem::SetLabel(const char* label)
{
    fLabel = label ? label : "";
    if (fMenu) {
        // The holder of this menu shows this item's label, so itemMarked runs again to copy the
        // new text up.
        if (fMarked && fMenu->IsLabelFromMarked())
            fMenu->itemMarked(this, true);
        else
            fMenu->ItemsChanged();
    }
}

const char* BMenuItem::Label() const
{
    return fLabel.c_str();
}

void BMenuItem::SetMarked(bool marked)
{
    if (fMenu)
        fMenu->itemMarked(this, marked);
    else
        fMarked = marked;
}

bool BMenuItem::IsMarked() const
{
    return fMarked;
}

void BMenuItem::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    if (fMenu)
        fMenu->ItemsChanged();
}

bool BMenuItem::IsEnabled() const
{
    return fEnabled;
}

// The window of the bar at the top of the chain of menus.
BLooper* BMenuItem::DefaultLooper() const
{
    // A pop-up held by a bar may have no window of its own, so the search climbs until a menu has
    // one.
    for (BMenu* menu = fMenu; menu; menu = menu->Supermenu()) {
        if (menu->Window())
            return menu->Window();
    }
    return nullptr;
}

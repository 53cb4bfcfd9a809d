// A list of menu items. In radio mode at most one item is marked; with
// label-from-marked on, the item that holds this menu in its supermenu shows
// the marked item's label. A menu owns its items.
#pragma once

#include "host/interface/View.h"

#include <vector>

class BMenuItem;

class BMenu : public BView {
public:
    explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
    ~BMenu() override;

    bool AddItem(BMenuItem* item);
    bool AddItem(BMenuItem* item, int32 index);
    bool AddItem(BMenu* submenu);         // wraps it in a new item
    BMenuItem* RemoveItem(int32 index);   // the item is not deleted
    BMenuItem* ItemAt(int32 index) const; // null past the end
    int32 CountItems() const;
    int32 IndexOf(BMenuItem* item) const;
    BMenuItem* FindItem(const char* label) const;

    BMenuItem* FindMarked() const; // null when nothing is marked
    virtual void SetRadioMode(bool on);
    bool IsRadioMode() const;
    virtual void SetLabelFromMarked(bool on);
    bool IsLabelFromMarked() const;

    menu_layout Layout() const { return fLayout; }
    BMenuItem* Superitem() const { return fSuperitem; }
    BMenu* Supermenu() const;

protected:
    BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
        bool resizeToFit, host::ViewPeer* peer);
    // Called when items are added, removed, marked or relabelled.
    virtual void ItemsChanged();
    // Called instead when the only change is one unmarked item added at
    // index in menu (this menu or one below it), so that a bar can show
    // that item alone rather than its whole tree again.
    virtual void ItemAdded(BMenu* menu, int32 index);

private:
    friend class BMenuItem;
    void itemMarked(BMenuItem* item, bool marked);
    void fitItems();

    std::vector<BMenuItem*> fItems;
    BMenuItem* fSuperitem;
    menu_layout fLayout;
    bool fRadioMode;
    bool fLabelFromMarked;
    bool fResizeToFit;
};

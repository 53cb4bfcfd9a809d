// An item of a menu: a label that invokes its message when picked, or a
// submenu. An item owns its submenu.
#pragma once

#include "host/app/Invoker.h"

#include <string>

class BMenu;

class BMenuItem : public BInvoker {
public:
    BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    // The item's label is the submenu's name.
    BMenuItem(BMenu* submenu, BMessage* message = nullptr);
    ~BMenuItem() override;

    virtual void SetLabel(const char* label);
    const char* Label() const;

    // In a radio-mode menu, marking an item unmarks the one marked before.
    virtual void SetMarked(bool marked);
    bool IsMarked() const;
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;

    BMenu* Submenu() const { return fSubmenu; }
    BMenu* Menu() const { return fMenu; } // the menu holding the item

protected:
    BLooper* DefaultLooper() const override;

private:
    friend class BMenu;
    std::string fLabel;
    BMenu* fSubmenu;
    BMenu* fMenu;
    bool fMarked;
    bool fEnabled;
};

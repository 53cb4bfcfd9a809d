// A bar of menu items, each opening its submenu when clicked. With
// resize-to-fit on, the bar sizes itself to its items.
#pragma once

#include "host/interface/Menu.h"

class BMenuBar : public BMenu {
public:
    BMenuBar(BRect frame, const char* name,
        uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
        menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
    ~BMenuBar() override;

    void GetPreferredSize(float* width, float* height) override;

protected:
    void ItemsChanged() override;
    void ItemAdded(BMenu* menu, int32 index) override;
};

// The menu bar's peer: an FLTK menu bar showing the entries the BMenuBar
// gives it (the whole list, or one entry added), each item's submenu as an
// FLTK submenu. Picking an item marks it (in a radio-mode menu) and invokes
// it, in the window's thread. The entries may change while a pop-up is open
// (the pop-up runs a nested event loop that lets the window's thread in):
// the arrays it still reads are kept until it has closed.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/Menu.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace host {

namespace {

struct MenuArrays {
    std::deque<std::string> labels;
    std::vector<Fl_Menu_Item> items;
};

void picked(Fl_Widget* widget, void* data);

// Lays the entries out in FLTK's flat form: each submenu follows its item
// and ends with an empty item. Without marks, radio items show no mark: a
// pop-up button's list opens on its marked item, over the button, as the
// desktop's own pop-up buttons do.
void append(const std::vector<MenuEntry>& entries, MenuArrays* arrays, bool inBar, bool marks)
{
    for (const MenuEntry& entry : entries) {
        arrays->labels.push_back(entry.label);
        Fl_Menu_Item item{};
        item.text = arrays->labels.back().c_str();
        bool opens = entry.hasSubmenu && !entry.submenu.empty();
        // In the bar, an item that opens a pop-up says so with an arrow.
        item.labeltype_ = inBar && entry.hasSubmenu ? rawArrowLabelType() : rawLabelType();
        item.user_data_ = entry.item;
        int flags = 0;
        if (entry.radio && marks)
            flags |= FL_MENU_RADIO;
        if (entry.marked)
            flags |= FL_MENU_VALUE;
        if (!entry.enabled)
            flags |= FL_MENU_INACTIVE;
        // An empty submenu has nothing to pick: it opens nothing.
        if (opens)
            flags |= FL_SUBMENU;
        else if (!entry.hasSubmenu)
            item.callback_ = picked;
        item.flags = flags;
        arrays->items.push_back(item);
        if (opens) {
            append(entry.submenu, arrays, false, marks);
            arrays->items.push_back(Fl_Menu_Item{});
        }
    }
}

// Holds the entries and builds FLTK's arrays from them only when it is about
// to draw or handle an event and they changed since: building them is linear
// in the entries, so a bar that gains items one by one must not rebuild on
// each.
//
// A bar whose one item opens a pop-up looks and works as a pop-up button:
// the marked item's label and an arrow on a button's face, the focus taken
// from the keyboard, and the list opened over it by a click or by Space,
// Enter or Down. Any other bar is FLTK's.
class BarWidget : public Fl_Menu_Bar {
public:
    BarWidget() : Fl_Menu_Bar(0, 0, 1, 1)
    {
        box(Fl_Boxtype(menuBoxType()));
        down_box(Fl_Boxtype(menuItemBoxType()));
        selection_color(FL_SELECTION_COLOR);
        build();
    }

    int handle(int event) override
    {
        build();
        fDepth++;
        int taken = fPopUp ? handlePopUp(event) : Fl_Menu_Bar::handle(event);
        fDepth--;
        if (fDepth == 0)
            fRetired.clear();
        return taken;
    }

    void draw() override
    {
        build();
        if (!fPopUp) {
            Fl_Menu_Bar::draw();
            return;
        }
        PartState state;
        state.enabled = active_r() != 0;
        state.focused = Fl::focus() == this;
        state.pressed = fOpen;
        drawButton(x(), y(), w(), h(), state);
        const Fl_Menu_Item* item = menu();
        const char* label = item ? item->label() : nullptr;
        // As the bar's preferred width has it: a margin and the item's
        // padding, the label, the arrow.
        int inset = scaled(kMenuBarMargin + kMenuItemPadding);
        int room = std::max(0, w() - 2 * inset - scaled(kMenuArrowWidth));
        fl_font(textfont(), textsize());
        fl_color(buttonTextColour(state));
        drawRawText(label, x() + inset, y(), room, h(), Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_CLIP));
        // The arrow a little apart from the label, in the room kept for it.
        int text = std::min(drawnTextWidth(label), room);
        drawPopUpArrow(x() + inset + text + scaled(4), y(), scaled(7), h(), state);
    }

    void SetEntries(std::vector<MenuEntry> entries)
    {
        fEntries = std::move(entries);
        fStale = true;
    }

    void InsertEntry(const std::vector<int32>& path, int32 index, MenuEntry entry)
    {
        if (insertMenuEntry(&fEntries, path, index, std::move(entry)))
            fStale = true;
    }

    // A pop-up button is a combo box of its list's items, the marked one
    // selected; any other bar, a bar of its own items.
    void Describe(AccessibleFacts* facts) const
    {
        bool popUp = fEntries.size() == 1 && fEntries[0].hasSubmenu;
        facts->role = popUp ? AccessibleRole::ComboBox : AccessibleRole::MenuBar;
        const std::vector<MenuEntry>& items = popUp ? fEntries[0].submenu : fEntries;
        for (const MenuEntry& item : items) {
            if (item.marked && popUp) {
                facts->selected = int(facts->items.size());
                facts->name = item.label;
            }
            facts->items.push_back(item.label);
        }
        facts->focusable = popUp;
    }

    // Picks item number index of the list (or the bar) as a click on it
    // does; an item that opens a submenu, or one disabled, is not picked.
    void Pick(int index)
    {
        build();
        const Fl_Menu_Item* item = menu();
        if (!item || !active_r())
            return;
        if (fPopUp) {
            if (!item->submenu())
                return;
            item++;
        }
        for (int i = 0; item && item->text && i < index; i++)
            item = item->next();
        if (item && item->text && !item->submenu() && item->active())
            Fl_Menu_::picked(item);
    }

private:
    int handlePopUp(int event)
    {
        switch (event) {
            case FL_FOCUS:
            case FL_UNFOCUS:
                redraw();
                return 1;
            case FL_ENTER:
            case FL_LEAVE:
                return 1;
            case FL_PUSH:
                if (Fl::visible_focus() && visible_focus())
                    Fl::focus(this);
                openList();
                return 1;
            case FL_KEYBOARD: {
                int key = Fl::event_key();
                if (Fl::focus() != this
                    || (key != ' ' && key != FL_Enter && key != FL_KP_Enter && key != FL_Down))
                    return 0;
                openList();
                return 1;
            }
            default:
                return Fl_Menu_Bar::handle(event);
        }
    }

    // Opens the list over the bar, on its marked item, and picks what the
    // user picks there; Escape or a click elsewhere closes it with nothing
    // picked.
    void openList()
    {
        const Fl_Menu_Item* bar = menu();
        if (!bar || !bar->submenu() || !active_r())
            return;
        const Fl_Menu_Item* items = bar + 1;
        const Fl_Menu_Item* marked = nullptr;
        for (const Fl_Menu_Item* m = items; m && m->text; m = m->next()) {
            if (m->value())
                marked = m;
        }
        fOpen = true;
        redraw();
        const Fl_Menu_Item* chosen = items->pulldown(x(), y(), w(), h(), marked, this);
        fOpen = false;
        redraw();
        if (chosen)
            Fl_Menu_::picked(chosen);
    }

    void build()
    {
        if (!fStale)
            return;
        fStale = false;
        fPopUp = fEntries.size() == 1 && fEntries[0].hasSubmenu;
        if (fPopUp)
            set_visible_focus();
        else
            clear_visible_focus();
        auto arrays = std::make_unique<MenuArrays>();
        append(fEntries, arrays.get(), true, !fPopUp);
        arrays->items.push_back(Fl_Menu_Item{});
        menu(arrays->items.data());
        // A pop-up open meanwhile still reads the arrays it was opened on.
        if (fCurrent && fDepth > 0)
            fRetired.push_back(std::move(fCurrent));
        fCurrent = std::move(arrays);
    }

    std::vector<MenuEntry> fEntries;
    bool fStale = true;
    bool fPopUp = false;
    bool fOpen = false;
    int fDepth = 0;
    std::unique_ptr<MenuArrays> fCurrent;
    std::vector<std::unique_ptr<MenuArrays>> fRetired;
};

class MenuBarPeerImpl : public FltkPeer<MenuBarPeer> {
public:
    MenuBarPeerImpl() : fBar(new BarWidget)
    {
        Adopt(fBar);
        applyFont(fBar, uiFontSize());
        fBar->textfont(Fl_Font(uiFont()));
        fBar->textsize(Fl_Fontsize(nativeFontSize(uiFontSize())));
    }

    Fl_Widget* Widget() const override { return fBar; }

    void SetEntries(std::vector<MenuEntry> entries) override
    {
        NativeLock lock;
        fBar->SetEntries(std::move(entries));
        changed(this);
    }

    void InsertEntry(const std::vector<int32>& path, int32 index, MenuEntry entry) override
    {
        NativeLock lock;
        fBar->InsertEntry(path, index, std::move(entry));
        changed(this);
    }

    void Describe(AccessibleFacts* facts) const override { fBar->Describe(facts); }

    void Operate(const AccessibleRequest& request) override
    {
        if (request.kind == AccessibleRequest::Pick)
            fBar->Pick(request.index);
        else
            FltkPeer::Operate(request);
    }

    // The bar's items are drawn in its text size.
    void ApplyFont(float size) override
    {
        FltkPeer::ApplyFont(size);
        fBar->textsize(Fl_Fontsize(nativeFontSize(size)));
    }

private:
    BarWidget* fBar;
};

void picked(Fl_Widget* widget, void* data)
{
    auto* bar = static_cast<BarWidget*>(widget);
    BView* view = nullptr;
    if (auto* peer = dynamic_cast<MenuBarPeerImpl*>(static_cast<ViewPeer*>(bar->user_data())))
        view = peer->View();
    if (!view)
        return;
    auto* item = static_cast<BMenuItem*>(data);
    runInView(view, [view, item] {
        // The item may have been removed from the bar meanwhile.
        if (!menuHolds(static_cast<BMenuBar*>(view), item))
            return;
        if (item->Menu() && item->Menu()->IsRadioMode())
            item->SetMarked(true);
        item->Invoke();
    });
}

} // namespace

MenuBarPeer* FltkDriver::MakeMenuBarPeer()
{
    NativeLock lock;
    auto* peer = new MenuBarPeerImpl;
    peer->Widget()->user_data(static_cast<ViewPeer*>(peer));
    return peer;
}

} // namespace host

/*
 * Builds a text field's menu from the field's state at the moment of opening, runs it as a pop-up
 * and applies the pick to the field. The items carry no callbacks: each holds its Action as user
 * data, which is read back from the item the pop-up returns. One hidden menu button, shared by the
 * fields, supplies the look.
 */
#include "host/fltk/FieldMenu.h"

#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

namespace host {

namespace {

enum Action { kUndo, kCut, kCopy, kPaste, kDelete, kSelectAll };

// A menu widget never shown, only lending the pop-up its look.
Fl_Menu_Button& lookOfPopUps()
{
    // Built on first use and kept. Clearing the current group first keeps the button from becoming
    // a child of whatever group is open then.
    static Fl_Menu_Button* look = [] {
        Fl_Group::current(nullptr);
        auto* button = new Fl_Menu_Button(0, 0, 1, 1);
        button->box(Fl_Boxtype(menuBoxType()));
        button->down_box(Fl_Boxtype(menuItemBoxType()));
        button->selection_color(FL_SELECTION_COLOR);
        return button;
    }();
    return *look;
}

void act(Fl_Input* input, Action action)
{
    switch (action) {
        case kUndo:
            input->undo();
            break;
        case kCut:
            // copy returns 0 for an empty selection or a secret field, so nothing is removed that
            // did not reach the clipboard.
            if (input->copy(1))
                input->cut();
            break;
        case kCopy:
            input->copy(1);
            break;
        case kPaste:
            // Arrives as FL_PASTE, as a Ctrl+V does.
            Fl::paste(*input, 1);
            break;
        case kDelete:
            input->cut();
            break;
        case kSelectAll:
            input->position(input->size(), 0);
            break;
    }
}

} // namespace

void openFieldMenu(Fl_Input* input, int x, int y)
{
    bool selected = input->position() != input->mark();
    bool secret = input->input_type() == FL_SECRET_INPUT;
    bool editable = !input->readonly();
    auto item = [&](const char* text, Action action, bool active, bool divider = false) {
        Fl_Menu_Item entry{};
        entry.text = text;
        entry.labeltype_ = rawLabelType();
        entry.labelfont_ = input->textfont();
        entry.labelsize_ = input->textsize();
        // kUndo is 0 and so gives null user data: a pick is told by the returned item, not by this
        // value.
        entry.user_data_ = reinterpret_cast<void*>(long(action));
        entry.flags = (active ? 0 : FL_MENU_INACTIVE) | (divider ? FL_MENU_DIVIDER : 0);
        return entry;
    };
    // The last, empty item has no text, which ends the menu for FLTK.
    const Fl_Menu_Item items[] = {
        item("Undo", kUndo, editable, true),
        item("Cut", kCut, editable && selected && !secret),
        item("Copy", kCopy, selected && !secret),
        item("Paste", kPaste, editable),
        item("Delete", kDelete, editable && selected, true),
        item("Select All", kSelectAll, input->size() > 0),
        Fl_Menu_Item{},
    };
    Fl_Menu_Button& look = lookOfPopUps();
    // Set at each opening, since the previous field may have used another font or size.
    look.textfont(input->textfont());
    look.textsize(input->textsize());
    const Fl_Menu_Item* chosen = items->popup(x, y, nullptr, nullptr, &look);
    if (chosen)
        act(input, Action(reinterpret_cast<long>(chosen->user_data())));
    input->redraw();
}

} // namespace host

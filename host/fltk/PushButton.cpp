/*
 * Pointer and focus events update the hover flag or request a redraw, then still go on to
 * Fl_Button; draw() later gathers that flag and FLTK's own state into one PartState, which decides
 * both the frame and the text colour.
 */
#include "host/fltk/PushButton.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace host {

int PushButton::handle(int event)
{
    switch (event) {
        case FL_ENTER:
        case FL_LEAVE:
            fHovered = event == FL_ENTER;
            redraw();
            break;
        case FL_FOCUS:
        case FL_UNFOCUS:
            redraw();
            break;
        case FL_KEYBOARD:
            // Enter runs the callback directly, leaving value() and so the pressed look untouched;
            // returning 1 keeps the key from Fl_Button.
            if (Fl::focus() == this && isEnter() && active_r()) {
                do_callback();
                return 1;
            }
            break;
        default:
            break;
    }
    return Fl_Button::handle(event);
}

void PushButton::draw()
{
    PartState state;
    state.enabled = active_r() != 0;
    state.focused = Fl::focus() == this && visible_focus();
    state.pressed = value() != 0;
    state.hovered = fHovered;
    state.isDefault = fDefault;
    drawButton(x(), y(), w(), h(), state);
    // drawRawText takes no font or colour argument, so both are set here, once the frame is drawn.
    fl_font(labelfont(), labelsize());
    fl_color(buttonTextColour(state));
    int inset = scaled(2);
    drawRawText(
        label(), x() + inset, y(), w() - 2 * inset, h(), Fl_Align(FL_ALIGN_CENTER | FL_ALIGN_CLIP));
}

bool PushButton::isEnter()
{
    int key = Fl::event_key();
    return key == FL_Enter || key == FL_KP_Enter;
}

} // namespace host

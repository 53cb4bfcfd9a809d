// The button's peer: an FLTK button, drawn in the look's style, whose click
// invokes the BButton in the window's thread.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/Button.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

namespace host {

namespace {

class PushButton : public Fl_Button {
public:
    PushButton(int x, int y, int w, int h)
        : Fl_Button(x, y, w, h) {}

    int handle(int event) override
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
        default:
            break;
        }
        return Fl_Button::handle(event);
    }

protected:
    void draw() override
    {
        PartState state;
        state.enabled = active_r() != 0;
        state.focused = Fl::focus() == this && visible_focus();
        state.pressed = value() != 0;
        state.hovered = fHovered;
        drawButton(x(), y(), w(), h(), state);
        fl_font(labelfont(), labelsize());
        fl_color(buttonTextColour(state));
        int inset = scaled(2);
        drawRawText(label(), x() + inset, y(), w() - 2 * inset, h(),
            Fl_Align(FL_ALIGN_CENTER | FL_ALIGN_CLIP));
    }

private:
    bool fHovered = false;
};

class ButtonPeerImpl : public ButtonLikePeer<PushButton> {
public:
    ButtonPeerImpl() { fButton->callback(clicked, this); }

private:
    static void clicked(Fl_Widget*, void* data)
    {
        BView* view = static_cast<ButtonPeerImpl*>(data)->View();
        runInView(view, [view] { static_cast<BButton*>(view)->Invoke(); });
    }
};

} // namespace

ControlPeer* FltkDriver::MakeButtonPeer()
{
    NativeLock lock;
    return new ButtonPeerImpl;
}

} // namespace host

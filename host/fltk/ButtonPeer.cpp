// The button's peer: an FLTK button, drawn in the look's style, whose click
// invokes the BButton in the window's thread. Space presses it as FLTK's
// buttons do; Enter too while it has the focus. The window's default button
// is drawn in the accent colour (drawAsDefault).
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
    PushButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}

    bool fDefault = false;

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
            case FL_KEYBOARD:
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

protected:
    void draw() override
    {
        PartState state;
        state.enabled = active_r() != 0;
        state.focused = Fl::focus() == this && visible_focus();
        state.pressed = value() != 0;
        state.hovered = fHovered;
        state.isDefault = fDefault;
        drawButton(x(), y(), w(), h(), state);
        fl_font(labelfont(), labelsize());
        fl_color(buttonTextColour(state));
        int inset = scaled(2);
        drawRawText(label(), x() + inset, y(), w() - 2 * inset, h(),
            Fl_Align(FL_ALIGN_CENTER | FL_ALIGN_CLIP));
    }

private:
    static bool isEnter()
    {
        int key = Fl::event_key();
        return key == FL_Enter || key == FL_KP_Enter;
    }

    bool fHovered = false;
};

class ButtonPeerImpl : public ButtonLikePeer<PushButton> {
public:
    ButtonPeerImpl() { fButton->callback(clicked, this); }

    void SetDefault(bool isDefault)
    {
        NativeLock lock;
        fButton->fDefault = isDefault;
        changed(this);
    }

    void Describe(AccessibleFacts* facts) const override
    {
        facts->role = AccessibleRole::PushButton;
        facts->name = fButton->label() ? fButton->label() : "";
        facts->isDefault = fButton->fDefault;
    }

    void Operate(const AccessibleRequest& request) override
    {
        if (request.kind == AccessibleRequest::Press && fButton->active_r())
            fButton->do_callback();
        else
            ButtonLikePeer::Operate(request);
    }

private:
    static void clicked(Fl_Widget*, void* data)
    {
        BView* view = static_cast<ButtonPeerImpl*>(data)->View();
        runInView(view, [view] { static_cast<BButton*>(view)->Invoke(); });
    }
};

} // namespace

void drawAsDefault(ViewPeer* button, bool isDefault)
{
    if (auto* peer = dynamic_cast<ButtonPeerImpl*>(button))
        peer->SetDefault(isDefault);
}

ControlPeer* FltkDriver::MakeButtonPeer()
{
    NativeLock lock;
    return new ButtonPeerImpl;
}

} // namespace host

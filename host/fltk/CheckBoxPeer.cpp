// The check box's peer: an FLTK check button drawn in the look's style, the
// box where the check box's preferred size leaves room for it and the label
// after it. A click (or Space) toggles the native mark at once; the new value
// then goes through the BCheckBox's SetValue and invokes it, in the window's
// thread.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/CheckBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace host {

namespace {

class TickBox : public Fl_Check_Button {
public:
    TickBox(int x, int y, int w, int h) : Fl_Check_Button(x, y, w, h) {}

    int handle(int event) override
    {
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            redraw();
        return Fl_Check_Button::handle(event);
    }

protected:
    void draw() override
    {
        // The box owns its whole rectangle: a toggle repaints it all.
        fl_draw_box(FL_FLAT_BOX, x(), y(), w(), h(), FL_BACKGROUND_COLOR);
        PartState state;
        state.enabled = active_r() != 0;
        state.focused = Fl::focus() == this && visible_focus();
        state.pressed = Fl::pushed() == this;
        int size = scaled(kCheckMarkSize);
        int left = x() + scaled(2);
        int top = y() + (h() - size) / 2;
        drawCheckBox(left, top, size, value() != 0, state);
        int text = scaled(2 + kCheckMarkSize + kCheckLabelGap);
        fl_font(labelfont(), labelsize());
        fl_color(textColour(state.enabled));
        drawRawText(label(), x() + text, y(), std::max(0, w() - text), h(),
            Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_CLIP));
    }
};

class CheckBoxPeerImpl : public ButtonLikePeer<TickBox> {
public:
    CheckBoxPeerImpl() { fButton->callback(toggled, this); }

    void SetValue(int32 value) override
    {
        NativeLock lock;
        fButton->value(value != 0 ? 1 : 0);
        changed(this);
    }

private:
    static void toggled(Fl_Widget*, void* data)
    {
        auto* peer = static_cast<CheckBoxPeerImpl*>(data);
        BView* view = peer->View();
        int32 value = peer->fButton->value() ? B_CONTROL_ON : B_CONTROL_OFF;
        runInView(view, [view, value] {
            auto* box = static_cast<BCheckBox*>(view);
            box->SetValue(value);
            box->Invoke();
        });
    }
};

} // namespace

ControlPeer* FltkDriver::MakeCheckBoxPeer()
{
    NativeLock lock;
    return new CheckBoxPeerImpl;
}

} // namespace host

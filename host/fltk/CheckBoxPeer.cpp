// The check box's peer: an FLTK check button drawn in the look's style, the
// box where the check box's preferred size leaves room for it and the label
// after it. A click (or Space) toggles the native mark at once; the new value
// then goes through the BCheckBox's SetValue and invokes it, in the window's
// thread.
//
// The radio button's peer is the same button drawn with a round mark, as
// FLTK's radio kind, which a click or Space turns on (never off); the
// BRadioButton is then chosen. The arrow keys do not move the focus
// through the window, as for other widgets: they turn on the sibling
// before or after the focused one, among the radio buttons of the same
// group, and the focus goes with it at once, so that the next key (a Tab,
// another arrow) goes on from there.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/CheckBox.h"
#include "host/interface/RadioButton.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

namespace host {

namespace {

class TickBox : public Fl_Check_Button {
public:
    TickBox(int x, int y, int w, int h) : Fl_Check_Button(x, y, w, h) {}

    // A round mark, of FLTK's radio kind.
    void MakeRadio()
    {
        type(FL_RADIO_BUTTON);
        fRadio = true;
    }

    // What an assistive tool sees: a check box or a radio button, with its
    // label and its mark; every radio button is focusable to a tool, which
    // may move the focus where Tab does not stop.
    void Describe(AccessibleFacts* facts) const
    {
        facts->role = fRadio ? AccessibleRole::RadioButton : AccessibleRole::CheckBox;
        facts->name = label() ? label() : "";
        facts->checked = value() != 0;
        facts->focusable = facts->focusable || fRadio;
    }

    // A tool's click, as FLTK's own release does it: a radio button turns
    // on alone among its siblings, a check box toggles; then the callback.
    void Click()
    {
        if (!active_r())
            return;
        if (fRadio)
            setonly();
        else
            value(value() ? 0 : 1);
        set_changed();
        do_callback();
    }

    // Tab stops at this radio button alone among its siblings.
    void TakeStop()
    {
        Fl_Group* group = parent();
        for (int i = 0; group != nullptr && i < group->children(); i++) {
            auto* box = dynamic_cast<TickBox*>(group->child(i));
            if (box == nullptr || !box->fRadio)
                continue;
            if (box == this)
                box->set_visible_focus();
            else
                box->clear_visible_focus();
        }
    }

    int handle(int event) override
    {
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            redraw();
        if (fRadio && event == FL_KEYBOARD && Fl::focus() == this) {
            const int key = Fl::event_key();
            const int step = key == FL_Down || key == FL_Right ? 1
                : key == FL_Up || key == FL_Left               ? -1
                                                               : 0;
            if (step != 0 && (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) == 0)
                return chooseSibling(step);
        }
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
        if (fRadio)
            drawRadioMark(left, top, size, value() != 0, state);
        else
            drawCheckBox(left, top, size, value() != 0, state);
        int text = scaled(2 + kCheckMarkSize + kCheckLabelGap);
        fl_font(labelfont(), labelsize());
        fl_color(textColour(state.enabled));
        drawRawText(label(), x() + text, y(), std::max(0, w() - text), h(),
            Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_CLIP));
    }

private:
    // Counted from this button, which has the focus: the last one turned on
    // here. The button's own value may lag behind while the window has not
    // yet taken in an earlier key's choice.
    int chooseSibling(int step)
    {
        Fl_Group* group = parent();
        if (group == nullptr)
            return 0;
        std::vector<TickBox*> radios;
        int self = 0;
        for (int i = 0; i < group->children(); i++) {
            auto* box = dynamic_cast<TickBox*>(group->child(i));
            if (box == nullptr || !box->fRadio)
                continue;
            if (box == this)
                self = int(radios.size());
            radios.push_back(box);
        }
        const int count = int(radios.size());
        TickBox* next = radios[size_t(((self + step) % count + count) % count)];
        next->setonly();
        Fl::focus(next);
        next->TakeStop();
        redraw();
        next->redraw();
        next->do_callback();
        return 1;
    }

    bool fRadio = false;
};

// A check box's or a radio button's part in a tool's requests: a press
// clicks it, the rest is every peer's.
void operateTick(ButtonLikePeer<TickBox>* peer, const AccessibleRequest& request)
{
    auto* box = static_cast<TickBox*>(peer->Widget());
    if (request.kind == AccessibleRequest::Press)
        box->Click();
    else
        peer->WidgetPeer::Operate(request);
}

class CheckBoxPeerImpl : public ButtonLikePeer<TickBox> {
public:
    CheckBoxPeerImpl() { fButton->callback(toggled, this); }

    void SetValue(int32 value) override
    {
        NativeLock lock;
        fButton->value(value != 0 ? 1 : 0);
        changed(this);
    }

    void Describe(AccessibleFacts* facts) const override { fButton->Describe(facts); }
    void Operate(const AccessibleRequest& request) override { operateTick(this, request); }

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

class RadioButtonPeerImpl : public ButtonLikePeer<TickBox> {
public:
    RadioButtonPeerImpl()
    {
        fButton->MakeRadio();
        fButton->callback(chosen, this);
    }

    void Describe(AccessibleFacts* facts) const override { fButton->Describe(facts); }
    void Operate(const AccessibleRequest& request) override { operateTick(this, request); }

    void SetValue(int32 value) override
    {
        NativeLock lock;
        fButton->value(value != 0 ? 1 : 0);
        changed(this);
    }

private:
    // FLTK has turned the siblings off. The focus comes along, also for a
    // click, as the stop has moved here.
    static void chosen(Fl_Widget*, void* data)
    {
        TickBox* button = static_cast<RadioButtonPeerImpl*>(data)->fButton;
        button->TakeStop();
        if (Fl::focus() != button && button->window() != nullptr)
            Fl::focus(button);
        BView* view = static_cast<RadioButtonPeerImpl*>(data)->View();
        runInView(view, [view] { static_cast<BRadioButton*>(view)->Choose(); });
    }
};

} // namespace

ControlPeer* FltkDriver::MakeCheckBoxPeer()
{
    NativeLock lock;
    return new CheckBoxPeerImpl;
}

ControlPeer* FltkDriver::MakeRadioButtonPeer()
{
    NativeLock lock;
    return new RadioButtonPeerImpl;
}

} // namespace host

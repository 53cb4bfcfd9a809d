// The check box's peer: an FLTK check button. A click toggles the native
// mark at once; the new value then goes through the BCheckBox's SetValue
// and invokes it, in the window's thread.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/PeerSupport.h"
#include "host/interface/CheckBox.h"

#include <FL/Fl_Check_Button.H>

namespace host {

namespace {

class CheckBoxPeerImpl : public ButtonLikePeer<Fl_Check_Button> {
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

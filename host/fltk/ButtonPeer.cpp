// The button's peer: an FLTK button whose click invokes the BButton in the
// window's thread.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/PeerSupport.h"
#include "host/interface/Button.h"

#include <FL/Fl_Button.H>

namespace host {

namespace {

class ButtonPeerImpl : public ButtonLikePeer<Fl_Button> {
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

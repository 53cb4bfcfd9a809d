// The button's peer: an FLTK button, drawn in the look's style, whose click
// invokes the BButton in the window's thread. Space presses it as FLTK's
// buttons do; Enter too while it has the focus. The window's default button
// is drawn in the accent colour (drawAsDefault).
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/PushButton.h"
#include "host/interface/Button.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

namespace host {

namespace {

class ButtonPeerImpl : public ButtonLikePeer<PushButton> {
public:
    ButtonPeerImpl() { fButton->callback(clicked, this); }

    void SetDefault(bool isDefault)
    {
        NativeLock lock;
        // draw() reads this flag, so it is set under the native lock and then reported through
        // changed().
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
        // The view is fetched here and captured by itself, so the queued call does not touch the
        // peer. The cast to BButton relies on this peer serving no other kind of view.
        BView* view = static_cast<ButtonPeerImpl*>(data)->View();
        runInView(view, [view] { static_cast<BButton*>(view)->Invoke(); });
    }
};

} // namespace

void drawAsDefault(ViewPeer* button, bool isDefault)
{
    // A null pointer or another kind of peer fails the cast and is left alone.
    if (auto* peer = dynamic_cast<ButtonPeerImpl*>(button))
        peer->SetDefault(isDefault);
}

ControlPeer* FltkDriver::MakeButtonPeer()
{
    NativeLock lock;
    return new ButtonPeerImpl;
}

} // namespace host

// The button's peer: an FLTK button whose click invokes the BButton in the
// window's thread.
#include "host/fltk/ControlPeers.h"

#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/Button.h"

#include <FL/Fl_Button.H>

namespace host {

namespace {

class ButtonPeerImpl : public ControlPeer {
public:
    ButtonPeerImpl()
        : fButton(new Fl_Button(0, 0, 1, 1))
    {
        Adopt(fButton);
        fButton->labeltype(rawLabelType());
        applyFont(fButton, uiFontSize());
        fButton->callback(clicked, this);
    }

    Fl_Widget* Widget() const override { return fButton; }

    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fButton->copy_label(label);
        changed(this);
    }

    void FontChanged(float size) override
    {
        NativeLock lock;
        applyFont(fButton, size);
        changed(this);
    }

private:
    static void clicked(Fl_Widget*, void* data)
    {
        BView* view = static_cast<ButtonPeerImpl*>(data)->View();
        runInView(view, [view] { static_cast<BButton*>(view)->Invoke(); });
    }

    Fl_Button* fButton;
};

} // namespace

ControlPeer* makeButtonPeer()
{
    NativeLock lock;
    return new ButtonPeerImpl;
}

} // namespace host

// The string view's peer: a box that draws its text as it is, aligned in
// the view and centred vertically. A click on it reaches the view's
// MouseDown like a click on any plain view.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/InterfaceDefs.h"

#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

namespace host {

namespace {

class TextBox : public Fl_Box {
public:
    explicit TextBox(ViewPeer* peer) : Fl_Box(0, 0, 1, 1), fPeer(peer) { box(FL_FLAT_BOX); }

    int handle(int event) override
    {
        if (event == FL_PUSH) {
            reportMouseDown(fPeer, this);
            return 1;
        }
        return Fl_Box::handle(event);
    }

protected:
    // FLTK's own label drawing insets an aligned label by 3 pixels; the view
    // keeps 2 on each side, as its preferred size does.
    void draw() override
    {
        draw_box();
        if (!label())
            return;
        fl_font(labelfont(), labelsize());
        fl_color(textColour(active_r() != 0));
        drawRawText(
            label(), x() + scaled(2), y(), w() - scaled(4), h(), Fl_Align(align() | FL_ALIGN_CLIP));
    }

private:
    ViewPeer* fPeer;
};

class StringViewPeerImpl : public FltkPeer<StringViewPeer> {
public:
    StringViewPeerImpl() : fBox(new TextBox(this))
    {
        Adopt(fBox);
        fBox->labeltype(rawLabelType());
        applyFont(fBox, uiFontSize());
    }

    Fl_Widget* Widget() const override { return fBox; }

    void SetText(const char* text) override
    {
        NativeLock lock;
        fBox->copy_label(text);
        changed(this);
    }

    void SetAlignment(int flag) override
    {
        NativeLock lock;
        Fl_Align align = FL_ALIGN_LEFT;
        if (flag == B_ALIGN_RIGHT)
            align = FL_ALIGN_RIGHT;
        else if (flag == B_ALIGN_CENTER)
            align = FL_ALIGN_CENTER;
        fBox->align(Fl_Align(align | FL_ALIGN_INSIDE | FL_ALIGN_CLIP));
        changed(this);
    }

    void Describe(AccessibleFacts* facts) const override
    {
        facts->role = AccessibleRole::Label;
        facts->name = fBox->label() ? fBox->label() : "";
        facts->text = facts->name;
        facts->focusable = false;
    }

private:
    TextBox* fBox;
};

} // namespace

StringViewPeer* FltkDriver::MakeStringViewPeer()
{
    NativeLock lock;
    return new StringViewPeerImpl;
}

} // namespace host

// The box's peer: a group that draws the border (etched for a fancy box)
// with the label set into its top edge, and holds the widgets of the box's
// child views. A click that no child takes reaches the box's MouseDown.
#include "host/fltk/FltkDriver.h"

#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/PlacedGroup.h"
#include "host/fltk/TextLine.h"
#include "host/interface/InterfaceDefs.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

class FrameGroup : public PlacedGroup {
public:
    explicit FrameGroup(ViewPeer* peer) : PlacedGroup(peer)
    {
        box(FL_FLAT_BOX);
        end();
    }

    void SetLabelText(const char* label)
    {
        fLabel.Set(label);
        damage(FL_DAMAGE_ALL);
    }

    void SetBorder(int border)
    {
        fBorder = border;
        damage(FL_DAMAGE_ALL);
    }

    const char* LabelText() const { return fLabel.Text(); }

protected:
    void draw() override
    {
        if (damage() & ~FL_DAMAGE_CHILD)
            fl_draw_box(FL_FLAT_BOX, x(), y(), w(), h(), color());
        // Fl_Group::draw would paint the box over the border: draw only the
        // children, fully or as damaged.
        Fl_Widget* const* kids = array();
        if (damage() & ~FL_DAMAGE_CHILD) {
            for (int i = children(); i--; kids++)
                draw_child(**kids);
        } else {
            for (int i = children(); i--; kids++)
                update_child(**kids);
        }
        // The border goes on last: children may reach the box's very edge
        // (a labelled slider's control ends on the box's bottom), and the
        // frame must stay whole around them.
        drawFrame();
    }

    void drawFrame()
    {
        fl_font(labelfont(), labelsize());
        int line = fl_height();
        // The border's top runs through the middle of the label's line.
        int top = fLabel.IsSet() ? y() + line / 2 : y();
        int height = h() - (top - y());
        if (fBorder == B_FANCY_BORDER || fBorder == B_PLAIN_BORDER)
            drawGroupFrame(x(), top, w(), height, fBorder == B_FANCY_BORDER);
        if (fLabel.Shows()) {
            int left = x() + scaled(8);
            int gap = scaled(2);
            // No wider than the box: the rest is clipped anyway.
            int width = std::min(drawnTextWidth(fLabel.Text()), std::max(0, w() - scaled(8)));
            fl_push_clip(x(), y(), w(), h());
            fl_draw_box(FL_FLAT_BOX, left - gap, y(), width + 2 * gap, line, color());
            fl_color(textColour(active_r() != 0));
            drawRawText(fLabel.Text(), left, y(), width, line, FL_ALIGN_LEFT);
            fl_pop_clip();
        }
    }

private:
    RawLabel fLabel;
    int fBorder = B_FANCY_BORDER;
};

class BoxPeerImpl : public FltkPeer<BoxPeer> {
public:
    BoxPeerImpl() : fGroup(new FrameGroup(this))
    {
        Adopt(fGroup);
        applyFont(fGroup, uiFontSize());
    }

    Fl_Widget* Widget() const override { return fGroup; }
    Fl_Group* ChildGroup() const override { return fGroup; }

    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fGroup->SetLabelText(label);
        changed(this);
    }

    void SetBorder(int border) override
    {
        NativeLock lock;
        fGroup->SetBorder(border);
        changed(this);
    }

    // The label drawn in the border names the control inside.
    void Describe(AccessibleFacts* facts) const override { facts->name = fGroup->LabelText(); }

private:
    FrameGroup* fGroup;
};

} // namespace

BoxPeer* FltkDriver::MakeBoxPeer()
{
    NativeLock lock;
    return new BoxPeerImpl;
}

} // namespace host

// What the controls' native peers share: a label type that draws texts as
// they are (FLTK's own label types read '@' as a symbol and '&' as a
// shortcut), the label kept by the widgets that draw their own, the UI font at a view's size, the click that reaches a view's
// MouseDown, and the peer of a control drawn by one FLTK button.
#pragma once

#include "host/driver/ControlPeers.h"
#include "host/fltk/Look.h"
#include "host/fltk/WidgetPeer.h"
#include "host/interface/Window.h" // runInView, for the peers' callbacks

#include <FL/Enumerations.H>

#include <string>

class Fl_Widget;

namespace host {

// The label type that draws a label's bytes unchanged, centred vertically
// and aligned left, right or centred as the label's alignment says.
Fl_Labeltype rawLabelType();

// The same, followed by a small arrow pointing down: the label of a bar
// item that opens a pop-up.
Fl_Labeltype rawArrowLabelType();

// Draws text raw in the rectangle, as the label type does, in the font set
// for drawing (fl_font). The text path of Text.cpp.
void drawRawText(const char* text, int x, int y, int w, int h, Fl_Align align);

// The native width that drawRawText gives text in the font set for drawing.
int drawnTextWidth(const char* text);

// The label of a widget that draws its own, as the view set it: a view
// without one (null) may lay out otherwise than one with an empty label.
// Its bytes are drawn as they are (drawRawText).
class RawLabel {
public:
    void Set(const char* label)
    {
        fSet = label != nullptr;
        fText = label ? label : "";
    }

    bool IsSet() const { return fSet; }
    // Set to a text that draws something.
    bool Shows() const { return fSet && !fText.empty(); }
    const char* Text() const { return fText.c_str(); }

private:
    std::string fText;
    bool fSet = false;
};

// Gives the widget the UI font at the view's size, for its label and text.
void applyFont(Fl_Widget* widget, float size);

// The click being handled reaches the peer's view's MouseDown in the
// window's thread, at its place in widget in the system's pixels: its offset
// from the widget's corner over the display's scale, taken at the click, as
// for every view whose widget has no use for the click itself.
void reportMouseDown(ViewPeer* peer, const Fl_Widget* widget);

// Draws the peer of a button as the window's default button, or no longer
// as that; nothing for a peer of another kind.
void drawAsDefault(ViewPeer* button, bool isDefault);

// A control drawn by one FLTK button of kind W, labelled raw in the UI font.
// The subclass connects the button's callback.
template<class W>
class ButtonLikePeer : public FltkControlPeer<ControlPeer> {
public:
    ButtonLikePeer() : fButton(new W(0, 0, 1, 1))
    {
        Adopt(fButton);
        fButton->labeltype(rawLabelType());
        applyFont(fButton, uiFontSize());
    }

    Fl_Widget* Widget() const override { return fButton; }

    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fButton->copy_label(label);
        changed(this);
    }

protected:
    W* fButton;
};

} // namespace host

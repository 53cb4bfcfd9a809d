// What the controls' native peers share: a label type that draws texts as
// they are (FLTK's own label types read '@' as a symbol and '&' as a
// shortcut), the UI font at a view's size, and the click that reaches a
// view's MouseDown.
#pragma once

#include <FL/Enumerations.H>

class Fl_Widget;

namespace host {
class ViewPeer;
}

namespace host {

// The label type that draws a label's bytes unchanged, centred vertically
// and aligned left, right or centred as the label's alignment says.
Fl_Labeltype rawLabelType();

// The same, followed by a small arrow pointing down: the label of a bar
// item that opens a pop-up.
Fl_Labeltype rawArrowLabelType();

// Draws text raw in the rectangle, as the label type does.
void drawRawText(const char* text, int x, int y, int w, int h, Fl_Align align);

// Gives the widget the UI font at the view's size, for its label and text.
void applyFont(Fl_Widget* widget, float size);

// The click being handled, at its place in widget, reaches the peer's
// view's MouseDown in the window's thread.
void reportMouseDown(ViewPeer* peer, const Fl_Widget* widget);

} // namespace host

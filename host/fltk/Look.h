// The one look of the host layer: a light, flat style in line with today's
// desktop themes, the same for every kind of control, and one anti-aliased
// UI font (DejaVu Sans through Xft) at one size, so that a one-line control
// fits a height of 20. Fields are white inside a thin border; buttons and
// menus are gently raised; one accent colour marks the focus, the default
// button, a checked box and the filled part of a slider. The peers draw
// their parts with the functions here and pick no colours or borders of
// their own.
//
// Lengths given to the drawing functions are native pixels; borders,
// corners and marks grow with the display's scale (Density.h). Texts are
// UTF-8 throughout and go through the text path (Text.h).
#pragma once

#include "host/fltk/Text.h"

namespace host {

// Sets the colours, the box types, the font and the default sizes before
// any widget exists. Needs no display; called once by the first lockNative.
void applyLook();
// Sets again what depends on the display's scale, once it is known.
void applyLookScale();

// The UI font's size in pixels (the kits' plain font size), and its FLTK
// font number. The driver's text measures (Text.cpp) open the display on
// first use, and so end the process when there is none.
float uiFontSize();
int uiFont();

// The native size for a font size at the display's scale: whole pixels,
// at least 1.
int nativeFontSize(float size);

// What a part shows of its control.
struct PartState {
    bool enabled = true;
    bool focused = false;   // has the keyboard focus
    bool pressed = false;   // held down
    bool hovered = false;   // under the pointer
    bool isDefault = false; // the window's default button
};

// Colours, as FLTK colour values.
unsigned textColour(bool enabled);
unsigned buttonTextColour(const PartState& state);

// A push button, or the face of a pop-up menu, filling the rectangle.
void drawButton(int x, int y, int w, int h, const PartState& state);
// The small arrow of a pop-up menu, centred in the rectangle.
void drawPopUpArrow(int x, int y, int w, int h, const PartState& state);
// A text field's frame and white inside; the focus shows as a ring.
void drawField(int x, int y, int w, int h, const PartState& state);
// A check box's square, size pixels wide, checked or not.
void drawCheckBox(int x, int y, int size, bool checked, const PartState& state);
// A radio button's circle, size pixels wide, with a dot when it is on.
void drawRadioMark(int x, int y, int size, bool on, const PartState& state);
// A slider's bar, the first `filled` pixels of it in the accent colour.
void drawSliderBar(int x, int y, int w, int h, int filled, const PartState& state);
// A slider's thumb, a round knob in the rectangle.
void drawSliderThumb(int x, int y, int w, int h, const PartState& state);
// A hash mark, one line wide, from top to bottom.
void drawHashMark(int x, int top, int bottom, bool enabled);
// A group's frame: fancy (rounded and light) or plain (a thin dark line).
void drawGroupFrame(int x, int y, int w, int h, bool fancy);

// Box types for what FLTK draws itself, as FLTK box type numbers: a text
// field's box (which sets how far its text is inset) and the pop-up menu's
// window with the box of its highlighted item.
int fieldBoxType();
int menuBoxType();
int menuItemBoxType();

} // namespace host

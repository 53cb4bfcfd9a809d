// What a window tells the window manager about itself beyond its title: it
// is a dialog (_NET_WM_WINDOW_TYPE_DIALOG: a manager keeps it above its
// parent's windows, out of a tiling layout, without a taskbar entry of its
// own where it does that for dialogs), and knobwork's icon at 16, 32 and
// 48 pixels (_NET_WM_ICON), drawn here so that no image file need be found
// at run time. The same knob, as a scalable picture, is shipped with the
// package for the desktop's menus (icons/knobwork.svg).
#pragma once

class Fl_Window;

namespace host {

// Tells the window manager, at the loop's next turn, that a shown window is
// a dialog and has knobwork's icon. Called with the native lock held.
void describeToWindowManager(Fl_Window* window);

// The icon's pixels at size x size: red, green, blue and alpha bytes, row
// by row. For the icon and for its tests.
void drawKnobworkIcon(int size, unsigned char* rgba);

} // namespace host

// The display's density. Desktops on high-density screens set the X resource
// Xft.dpi; the driver then draws everything (frames, gaps, fonts, lines)
// larger by dpi / 96, while the system's own coordinates (the layout's
// pixels, a window's position and size) stay those of a 96-dpi screen. The
// driver never draws smaller than at 96 dpi.
//
// The scale is 1 until the display is open. Views made before that are
// placed again at the real scale when it is read (WidgetPeer::RescaleAll).
#pragma once

namespace host {

// Native pixels per pixel of the system's coordinates: 1 or more.
float displayScale();

// Reads Xft.dpi from the open display's resources (none: 96). Called once,
// with the native lock held, when the display opens; true when the scale
// is not 1, so that what was placed before must be placed again.
bool readDisplayScale();

// For tests and for the drawing code: the scale that a resource value gives
// ("192" gives 2; a missing or unreadable value 1).
float scaleForDpi(const char* dpi);

// A length of the system's coordinates in native pixels, rounded.
int scaled(float length);

// The width of a hairline: one pixel at 96 dpi, as many as the scale rounds
// to above that.
int hairline();

// A rectangle given in the system's whole pixels (host/driver/Geometry.h)
// at the display's scale, within the same limits. Its edges are scaled,
// not its size, so that rectangles that meet still meet.
struct NativeRect {
    int x, y, width, height;
};
NativeRect scaledRect(int x, int y, int width, int height);

} // namespace host

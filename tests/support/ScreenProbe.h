// What a test reads straight off the X screen, past the program's own view
// of it: the pop-up windows shown, the colour of one pixel, a window's
// picture.
#pragma once

#include "tests/support/XDriver.h"

#include <vector>

namespace testsupport {

// The viewable override-redirect windows: FLTK's pop-up menus.
std::vector<unsigned long> popUps(XDriver& driver);

// Waits until more pop-ups are shown than `before` and the tallest of the
// new ones has kept its place and size for three looks (a list opens over
// its bar and may move once); `menu` is then its geometry. False when none
// has settled after `seconds`.
bool waitForSettledPopUp(XDriver& driver, size_t before, WindowGeometry* menu, double seconds = 20);

// The pixel at (x, y) of the root window; 0 when it cannot be read.
unsigned long pixelAt(XDriver& driver, int x, int y);

// The pixels of a rectangle of the root window, row by row; empty when it
// cannot be read.
std::vector<unsigned long> pixelsIn(XDriver& driver, int x, int y, int width, int height);

// A window's pixels: red, green and blue bytes, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // empty when it could not be read

    bool operator==(const Picture& other) const
    {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
    bool operator!=(const Picture& other) const { return !(*this == other); }
};
Picture pictureOf(XDriver& driver, unsigned long window);

} // namespace testsupport

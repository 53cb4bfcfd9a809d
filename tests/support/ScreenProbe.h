// What a test reads straight off the X screen, past the program's own view
// of it: the pop-up windows shown and the colour of one pixel.
#pragma once

#include "tests/support/XDriver.h"

#include <vector>

namespace testsupport {

// The viewable override-redirect windows: FLTK's pop-up menus.
std::vector<unsigned long> popUps(XDriver& driver);

// The pixel at (x, y) of the root window; 0 when it cannot be read.
unsigned long pixelAt(XDriver& driver, int x, int y);

// The pixels of a rectangle of the root window, row by row; empty when it
// cannot be read.
std::vector<unsigned long> pixelsIn(XDriver& driver, int x, int y, int width, int height);

}  // namespace testsupport

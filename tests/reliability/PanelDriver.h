// Plays the user of a knobwork panel from outside the process, as a person
// would: waits for the window, clicks into it, types, and presses Done.
//
// Done is found on the screen, not assumed: the button row is the lowest
// thing in the panel and Done its rightmost button, so going left from the
// window's right edge along a line just above the bottom margin, the first
// pixel that differs from the background is Done's frame.
#pragma once

#include "tests/support/XDriver.h"

#include <string>

namespace reliability {

class PanelDriver {
public:
    explicit PanelDriver(testsupport::XDriver& x) : fX(x) {}

    // Waits for the panel titled `title`; 0 when none appears.
    unsigned long WaitForPanel(const std::string& title, double seconds = 30);

    // Under a window manager: waits until the manager has taken the window
    // (framed, placed and mapped it: it then sets WM_STATE), so that its
    // position no longer moves under the pointer.
    bool WaitUntilManaged(unsigned long window, double seconds = 30);

    // Clicks at a point given in the window's own coordinates.
    void ClickIn(unsigned long window, int x, int y);

    // Clicks into the first text field (left edge plus `x`, top row of
    // controls) and types the text.
    void TypeIntoField(unsigned long window, int x, const std::string& text);

    // Finds Done as the header says and clicks it; false when no button
    // edge is seen (the row is off the screen, or there is no Done). Of a
    // window wider than the screen, the part on the screen is searched.
    bool ClickDone(unsigned long window);

    // Clicks into the first control, at the panel's top left corner, once
    // it is painted; false when nothing is painted there.
    bool ClickFirstControl(unsigned long window);

private:
    // Waits until a pixel of the window's line y, from x onwards for
    // `width` pixels, differs from the window's background, at `least` or
    // beyond; its x, or -1. fromRight: the search runs from the line's
    // right end, and the first such pixel from there counts.
    int waitForPaint(unsigned long window, int x, int y, int width, bool fromRight, int least);

    testsupport::XDriver& fX;
};

} // namespace reliability

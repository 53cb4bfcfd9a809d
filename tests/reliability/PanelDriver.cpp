#include "tests/reliability/PanelDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace reliability {

namespace {

// Colours closer than this in every channel are the same paint.
bool samePaint(unsigned long a, unsigned long b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int da = int((a >> shift) & 0xff), db = int((b >> shift) & 0xff);
        if (std::abs(da - db) > 8)
            return false;
    }
    return true;
}

} // namespace

unsigned long PanelDriver::WaitForPanel(const std::string& title, double seconds)
{
    // Mapped is not yet painted: ClickDone waits for the paint itself.
    return fX.WaitForWindow(title, seconds);
}

bool PanelDriver::WaitUntilManaged(unsigned long window, double seconds)
{
    auto* display = static_cast<Display*>(fX.NativeDisplay());
    if (display == nullptr)
        return false;
    Atom state = XInternAtom(display, "WM_STATE", False);
    return testsupport::waitUntil(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            bool managed = XGetWindowProperty(display, Window(window), state, 0, 2, False, state,
                               &type, &format, &count, &after, &data)
                    == Success
                && type == state && count > 0;
            if (data)
                XFree(data);
            return managed && fX.IsVisible(window);
        },
        seconds);
}

void PanelDriver::ClickIn(unsigned long window, int x, int y)
{
    testsupport::WindowGeometry geometry;
    if (!fX.Geometry(window, &geometry))
        return;
    fX.Click(geometry.x + x, geometry.y + y);
    fX.Sync();
}

void PanelDriver::TypeIntoField(unsigned long window, int x, const std::string& text)
{
    // The first row of controls starts at the top margin of 2.
    ClickIn(window, x, 10);
    fX.TypeText(text);
    fX.Sync();
}

bool PanelDriver::ClickDone(unsigned long window)
{
    auto* display = static_cast<Display*>(fX.NativeDisplay());
    testsupport::WindowGeometry geometry;
    if (display == nullptr || !fX.Geometry(window, &geometry))
        return false;
    // Six above the bottom margin of 2 lies inside any button of the row.
    int row = geometry.height - 8;
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int width = std::min(geometry.width, screenWidth - geometry.x);
    if (row < 0 || width < 8)
        return false;
    // The window may still be painting its first frame: look again until
    // the button shows.
    int found = waitForPaint(window, 0, row, width, true, 8);
    if (found < 0)
        return false;
    ClickIn(window, found - 6, row);
    return true;
}

bool PanelDriver::ClickFirstControl(unsigned long window)
{
    // The first control starts at the margin of 2, and no control is less
    // than 10 pixels high or wide.
    if (waitForPaint(window, 0, 8, 12, false, 1) < 0)
        return false;
    ClickIn(window, 8, 8);
    return true;
}

int PanelDriver::waitForPaint(
    unsigned long window, int x, int y, int width, bool fromRight, int least)
{
    auto* display = static_cast<Display*>(fX.NativeDisplay());
    int found = -1;
    testsupport::waitUntil(
        [&] {
            found = -1;
            XImage* image
                = XGetImage(display, Window(window), x, y, unsigned(width), 1, AllPlanes, ZPixmap);
            if (image == nullptr)
                return false;
            // The margin at the line's far end is the window's background.
            unsigned long background = XGetPixel(image, fromRight ? width - 1 : 0, 0);
            for (int i = 1; i < width; i++) {
                int at = fromRight ? width - 1 - i : i;
                if (!samePaint(XGetPixel(image, at, 0), background)) {
                    found = x + at;
                    break;
                }
            }
            XDestroyImage(image);
            return found >= least;
        },
        10);
    return found >= least ? found : -1;
}

} // namespace reliability

#include "tests/reliability/PanelDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    return testsupport::waitUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool managed = XGetWindowProperty(display, Window(window), state, 0, 2, False,
                           state, &type, &format, &count, &after, &data) == Success
            && type == state && count > 0;
        if (data)
            XFree(data);
        return managed && fX.IsVisible(window);
    }, seconds);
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
    int width = geometry.width;
    if (row < 0 || width < 8)
        return false;
    int found = -1;
    // The window may still be painting its first frame: look again until
    // the button shows.
    testsupport::waitUntil([&] {
        XImage* image = XGetImage(display, Window(window), 0, row, unsigned(width), 1,
            AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        unsigned long background = XGetPixel(image, width - 1, 0);
        for (int x = width - 2; x >= 0; x--) {
            if (!samePaint(XGetPixel(image, x, 0), background)) {
                found = x;
                break;
            }
        }
        XDestroyImage(image);
        return found >= 8;
    }, 10);
    if (found < 8)
        return false;
    ClickIn(window, found - 6, row);
    return true;
}

} // namespace reliability

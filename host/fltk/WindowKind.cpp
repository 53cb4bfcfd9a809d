// Both go on at the loop's turn after the window's first frame: the frame
// goes out behind the map alone (the icon's pixels are some 14 KB), and the
// user sees it whole at once.
//
// The icon is a knob seen from above: a blue rim, a light face, and a dark
// pointer turned to the upper right. Each pixel is the mean of 4 x 4
// samples, so the round edges come out smooth at every size.
#define FL_INTERNALS // fl_xid, fl_display

#include "host/fltk/WindowKind.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace host {

namespace {

struct Colour {
    double r, g, b, a;
};

// The knob at a point of the unit square (0..1 across, 0..1 down).
Colour knobAt(double x, double y)
{
    const Colour rim{0.21, 0.52, 0.89, 1}; // the accent blue
    const Colour face{0.96, 0.96, 0.95, 1};
    const Colour pointer{0.16, 0.18, 0.22, 1};
    const Colour none{0, 0, 0, 0};
    double dx = x - 0.5, dy = y - 0.5;
    double r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.47)
        return none;
    if (r > 0.36)
        return rim;
    // The pointer: a bar from near the centre towards the upper right.
    const double angle = -M_PI / 4;
    double along = dx * std::cos(angle) + dy * std::sin(angle);
    double across = -dx * std::sin(angle) + dy * std::cos(angle);
    if (along > 0.02 && along < 0.33 && std::fabs(across) < 0.055)
        return pointer;
    return face;
}

} // namespace

void drawKnobworkIcon(int size, unsigned char* rgba)
{
    const int samples = 4;
    for (int py = 0; py < size; py++) {
        for (int px = 0; px < size; px++) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; sy++) {
                for (int sx = 0; sx < samples; sx++) {
                    Colour c = knobAt(
                        (px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* pixel = rgba + 4 * (py * size + px);
            // Straight (not premultiplied) colour, as an image's alpha is.
            auto byte = [](double value) { return (unsigned char)std::lround(value * 255); };
            pixel[0] = a > 0 ? byte(r / a) : 0;
            pixel[1] = a > 0 ? byte(g / a) : 0;
            pixel[2] = a > 0 ? byte(b / a) : 0;
            pixel[3] = byte(a / (samples * samples));
        }
    }
}

namespace {

// _NET_WM_ICON's data: for each size, its width and height, then its
// pixels as ARGB, one to a long (as Xlib hands 32-bit items).
const std::vector<long>& iconData()
{
    static const std::vector<long> data = [] {
        std::vector<long> items;
        for (int size : {16, 32, 48}) {
            std::vector<unsigned char> rgba(size_t(4 * size * size));
            drawKnobworkIcon(size, rgba.data());
            items.push_back(size);
            items.push_back(size);
            for (size_t i = 0; i < rgba.size(); i += 4)
                items.push_back(long(uint32_t(rgba[i + 3]) << 24 | uint32_t(rgba[i]) << 16
                    | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2])));
        }
        return items;
    }();
    return data;
}

void describe(void* data)
{
    // The window may have gone meanwhile: only a window still known is
    // described.
    Window xid = Window(reinterpret_cast<uintptr_t>(data));
    if (!fl_display || !fl_find(xid))
        return;
    static const Atom type = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False);
    static const Atom dialog = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    static const Atom icon = XInternAtom(fl_display, "_NET_WM_ICON", False);
    XChangeProperty(fl_display, xid, type, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&dialog), 1);
    const std::vector<long>& pixels = iconData();
    XChangeProperty(fl_display, xid, icon, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(pixels.data()), int(pixels.size()));
    XFlush(fl_display);
}

} // namespace

void describeToWindowManager(Fl_Window* window)
{
    if (window->shown())
        Fl::add_timeout(0.0, describe, reinterpret_cast<void*>(uintptr_t(fl_xid(window))));
}

} // namespace host

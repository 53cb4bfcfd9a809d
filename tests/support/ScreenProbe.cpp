/*
 * Reads windows and pixels straight from the X server over the driver's own display connection.
 * The pop-up search lists the root window's children, and the settling wait repeats that search
 * until one geometry holds still. The pixel readers fetch an image from the server, copy the
 * values out and free it before returning. A failed fetch gives 0 or an empty result.
 */
#include "tests/support/ScreenProbe.h"

#include "tests/support/Wait.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

std::vector<unsigned long> popUps(XDriver& driver)
{
    std::vector<unsigned long> found;
    Display* display = static_cast<Display*>(driver.NativeDisplay());
    // Window managers do not reparent override-redirect windows, so looking at the root's direct
    // children is enough.
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; i++) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable && attributes.override_redirect)
            found.push_back(children[i]);
    }
    // Xlib allocates the list, and it is null when the root has no children.
    if (children)
        XFree(children);
    return found;
}

bool waitForSettledPopUp(XDriver& driver, size_t before, WindowGeometry* menu, double seconds)
{
    int steady = 0;
    *menu = WindowGeometry();
    return waitUntil(
        [&] {
            // Starts empty at each look, so height 0 means that no more than `before` pop-ups were
            // shown, which resets the count.
            WindowGeometry found;
            std::vector<unsigned long> windows = popUps(driver);
            for (unsigned long window : windows) {
                WindowGeometry geometry;
                if (windows.size() > before && driver.Geometry(window, &geometry)
                    && geometry.height > found.height)
                    found = geometry;
            }
            bool same = found.height > 0 && found.x == menu->x && found.y == menu->y
                && found.width == menu->width && found.height == menu->height;
            // Counts matches with the previous look, so the first sighting gives 0: four equal
            // looks in a row give 0, 1, 2, 3 and end the wait.
            steady = same ? steady + 1 : 0;
            *menu = found;
            return steady >= 3;
        },
        seconds);
}

// The value is the raw pixel in the screen's own format, and 0 can also be a real pixel.
unsigned long pixelAt(XDriver& driver, int x, int y)
{
    Display* display = static_cast<Display*>(driver.NativeDisplay());
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

std::vector<unsigned long> pixelsIn(XDriver& driver, int x, int y, int width, int height)
{
    std::vector<unsigned long> pixels;
    // A negative size would turn into a huge one in the unsigned casts below.
    if (width <= 0 || height <= 0)
        return pixels;
    Display* display = static_cast<Display*>(driver.NativeDisplay());
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width),
        unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(width) * size_t(height));
    // The pixel at (column, row) lands at index row * width + column: with width 3, column 2 of
    // row 1 is entry 5.
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++)
            pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

Picture pictureOf(XDriver& driver, unsigned long window)
{
    Picture picture;
    WindowGeometry geometry;
    // The size has to come from the server first, as the image request must fit inside the window.
    if (!driver.Geometry(window, &geometry) || geometry.width <= 0 || geometry.height <= 0)
        return picture;
    Display* display = static_cast<Display*>(driver.NativeDisplay());
    XImage* image = XGetImage(display, window, 0, 0, unsigned(geometry.width),
        unsigned(geometry.height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = geometry.width;
    picture.height = geometry.height;
    picture.rgb.reserve(size_t(geometry.width) * size_t(geometry.height) * 3);
    for (int y = 0; y < geometry.height; y++) {
        for (int x = 0; x < geometry.width; x++) {
            unsigned long pixel = XGetPixel(image, x, y);
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, each cast
            // keeping the low byte: 0x336699 gives 0x33, 0x66, 0x99.
            picture.rgb.push_back(static_cast<unsigned char>(pixel >> 16));
            picture.rgb.push_back(static_cast<unsigned char>(pixel >> 8));
            picture.rgb.push_back(static_cast<unsigned char>(pixel));
        }
    }
    XDestroyImage(image);
    return picture;
}

} // namespace testsupport

/*
 * Turns the display's Xft.dpi resource into one process-wide scale and applies it to lengths and
 * rectangles. readDisplayScale fetches the text, scaleForDpi bounds it, and the stored result is
 * atomic, so the conversions read it without a lock.
 */
#include "host/fltk/Density.h"

#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// Beyond this a resource value is taken for a mistake, not a screen.
constexpr float kMostScale = 8;

std::atomic<float> gScale{1};

} // namespace

float scaleForDpi(const char* dpi)
{
    if (!dpi)
        return 1;
    char* end = nullptr;
    double value = std::strtod(dpi, &end);
    if (end == dpi || !std::isfinite(value))
        return 1;
    // 72 gives 1, 144 gives 1.5, and 1000 is held to 8.
    return std::clamp(float(value / 96), 1.0f, kMostScale);
}

bool readDisplayScale()
{
    if (!fl_display)
        return false;
    float scale = 1;
    if (const char* resources = XResourceManagerString(fl_display)) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
            scale = scaleForDpi(value.addr);
        // value.addr points into the database's storage, so the text is parsed before this frees
        // it.
        if (database)
            XrmDestroyDatabase(database);
    }
    gScale = scale;
    return scale != 1;
}

float displayScale()
{
    return gScale.load();
}

int scaled(float length)
{
    return int(std::lround(double(length) * double(gScale.load())));
}

int hairline()
{
    return std::max(1, int(std::lround(gScale.load())));
}

NativeRect scaledRect(int x, int y, int width, int height)
{
    double scale = gScale.load();
    if (scale == 1)
        return {x, y, width, height};
    // Halves round upward on both sides of zero. At 1.5, one-pixel-wide rectangles at 0 and 1 get
    // edges 0, 2 and 3, so widths 2 and 1.
    double left = std::floor(x * scale + 0.5);
    double top = std::floor(y * scale + 0.5);
    double right = std::floor((double(x) + width) * scale + 0.5);
    double bottom = std::floor((double(y) + height) * scale + 0.5);
    auto coordinate = [](double value) { return int(std::clamp(value, -32768.0, 32767.0)); };
    // An empty or negative size becomes 1.
    auto size = [](double value) { return int(std::clamp(value, 1.0, 32767.0)); };
    return {coordinate(left), coordinate(top), size(right - left), size(bottom - top)};
}

} // namespace host

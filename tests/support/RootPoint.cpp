/*
 * Adds the point's offset within the window's frame to the position that the driver reports for
 * the X window, so the frame's own screen position cancels out, and rounds to whole pixels.
 */
#include "tests/support/RootPoint.h"

#include "host/interface/View.h"
#include "host/interface/Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

void rootPoint(XDriver& x, unsigned long xid, BView* view, BPoint where, int* rootX, int* rootY)
{
    WindowGeometry geometry;
    ASSERT_TRUE(x.Geometry(xid, &geometry));
    BWindow* window = view->Window();
    window->Lock();
    BPoint inWindow = view->ConvertToScreen(where) - window->Frame().LeftTop();
    window->Unlock();
    *rootX = geometry.x + int(std::lround(inWindow.x));
    *rootY = geometry.y + int(std::lround(inWindow.y));
}

} // namespace testsupport

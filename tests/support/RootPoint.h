// Where a point of a view in a shown window lies on the screen, in the root
// window's coordinates that real input (XDriver) is given.
#pragma once

#include "host/interface/Point.h"
#include "tests/support/XDriver.h"

class BView;

namespace testsupport {

// The root point of `where` (in view's coordinates) in the window whose X
// id is xid; a failed assertion when the window system does not know it.
void rootPoint(XDriver& x, unsigned long xid, BView* view, BPoint where, int* rootX, int* rootY);

} // namespace testsupport

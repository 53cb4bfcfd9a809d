/*
 * Hands out one lazily built, shared driver.
 */
#include "host/fltk/FltkDriver.h"

namespace host {

Driver& fltkDriver()
{
    // Constructed once, even when threads race here.
    static FltkDriver driver;
    return driver;
}

} // namespace host

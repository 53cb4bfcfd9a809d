// The driver a process uses unless it chooses another: FLTK's.
#include "host/driver/Driver.h"
#include "host/fltk/FltkDriver.h"

namespace host {

Driver& defaultDriver()
{
    return fltkDriver();
}

void prepareDefaultDriver()
{
    readFontConfigurationAhead();
}

} // namespace host

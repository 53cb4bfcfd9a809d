// The FLTK driver's entry point in the X driver module.
#include "host/driver/DriverModule.h"
#include "host/fltk/FltkDriver.h"

extern "C" __attribute__((visibility("default"))) const host::DriverModule* knobwork_driver_module()
{
    static const host::DriverModule module = {&host::fltkDriver, &host::readFontConfigurationAhead};
    return &module;
}

// The X driver as a module of its own (knobwork-x.so), which the executable
// loads only when it puts a panel on an X display: a panel in the terminal
// then starts without FLTK and the X and font libraries, which the dynamic
// loader would otherwise map and bind at every start. Once loaded, the
// module's one entry point, looked up by its name, hands over what the
// choice of drivers needs of it.
#pragma once

namespace host {

class Driver;

struct DriverModule {
    Driver& (*driver)(); // the module's driver, made on first use
    void (*prepare)();   // its part of prepareDefaultDriver
};

} // namespace host

// The entry point: a C name, so that it is found without C++'s mangling.
#define KNOBWORK_DRIVER_MODULE_ENTRY "knobwork_driver_module"
extern "C" {
typedef const host::DriverModule* (*KnobworkDriverModuleEntry)();
}

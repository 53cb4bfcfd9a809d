// A table of entry points of a system library that the driver loads only
// when it first needs it, so that a start that never needs it maps and
// binds none of it. The library stays loaded for the life of the process.
#pragma once

#include <dlfcn.h>

namespace host {

// Opens soname and lets resolve fill the table from its symbols (resolve
// gets a function from a name to the symbol, or null, and the table);
// null when the library cannot be opened or resolve says one is missing.
// Called once per table, on its first use.
template<class Library, class Resolve>
const Library* loadEntryPoints(const char* soname, Resolve resolve)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static Library library;
    auto symbol = [handle](const char* name) { return dlsym(handle, name); };
    return resolve(symbol, &library) ? &library : nullptr;
}

} // namespace host

// Sets the table's member for the entry point of that name, with the type
// of its own declaration; complete turns false when it is missing. For the
// lambda given to loadEntryPoints, whose parameters are symbol and table.
#define KNOBWORK_RESOLVE_ENTRY_POINT(name)                                                         \
    table->name = reinterpret_cast<decltype(&::name)>(symbol(#name));                              \
    complete = complete && table->name;

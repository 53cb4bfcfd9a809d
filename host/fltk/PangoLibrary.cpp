#include "host/fltk/PangoLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace host {

namespace {

// The Xft back end needs libpango and GLib itself: its handle reaches
// every entry point. The library stays loaded for the life of the process
// (GLib cannot be unloaded).
constexpr const char* kSoname = "libpangoxft-1.0.so.0";

const PangoLibrary* load()
{
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static PangoLibrary library;
    bool complete = true;
#define KNOBWORK_PANGO_RESOLVE(name)                                                               \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                      \
    complete = complete && library.name;
    KNOBWORK_PANGO_ENTRY_POINTS(KNOBWORK_PANGO_RESOLVE)
#undef KNOBWORK_PANGO_RESOLVE
    return complete ? &library : nullptr;
}

} // namespace

const PangoLibrary* pangoLibrary()
{
    static std::once_flag once;
    static const PangoLibrary* library = nullptr;
    std::call_once(once, [] { library = load(); });
    return library;
}

} // namespace host

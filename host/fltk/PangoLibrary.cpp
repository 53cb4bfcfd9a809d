#include "host/fltk/PangoLibrary.h"

#include "host/fltk/LoadedLibrary.h"

namespace host {

// The Xft back end needs libpango and GLib itself: its handle reaches
// every entry point. GLib cannot be unloaded.
const PangoLibrary* pangoLibrary()
{
    static const PangoLibrary* library = loadEntryPoints<PangoLibrary>(
        "libpangoxft-1.0.so.0", [](auto symbol, PangoLibrary* table) {
            bool complete = true;
            KNOBWORK_PANGO_ENTRY_POINTS(KNOBWORK_RESOLVE_ENTRY_POINT)
            return complete;
        });
    return library;
}

} // namespace host

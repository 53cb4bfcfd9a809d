#include "host/fltk/AtkLibrary.h"

#include "host/fltk/LoadedLibrary.h"

namespace host {

// The bridge needs ATK, GObject and GLib itself: its handle reaches every
// entry point. GLib's types cannot be unloaded.
const AtkLibrary* atkLibrary()
{
    static const AtkLibrary* library
        = loadEntryPoints<AtkLibrary>("libatk-bridge-2.0.so.0", [](auto symbol, AtkLibrary* table) {
              bool complete = true;
              KNOBWORK_ATK_ENTRY_POINTS(KNOBWORK_RESOLVE_ENTRY_POINT)
              return complete;
          });
    return library;
}

} // namespace host

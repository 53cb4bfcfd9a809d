/*
 * Decides in two stages whether to join an accessibility bus. The cheap stage looks at environment
 * variables and the session bus's socket; the costly one runs only if that passes, and asks the
 * session bus who owns the name. An address in AT_SPI_BUS_ADDRESS settles the answer without
 * D-Bus's library.
 */
#include "host/fltk/AccessibilityBus.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace host {

namespace {

// A variable that is set but empty counts as unset.
bool set(const char* name)
{
    const char* value = getenv(name);
    return value && *value;
}

// The session bus's address: the environment's, else the user's bus socket
// that D-Bus's library falls back to. Empty when there is neither.
std::string sessionBusAddress()
{
    if (const char* address = getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    std::string path = std::string(runtime) + "/bus";
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    return "unix:path=" + path;
}

} // namespace

bool accessibilityBusMayRun()
{
    if (const char* off = getenv("NO_AT_BRIDGE"); off && strcmp(off, "1") == 0)
        return false;
    return set("AT_SPI_BUS_ADDRESS") || !sessionBusAddress().empty();
}

bool accessibilityBusRuns()
{
    if (!accessibilityBusMayRun())
        return false;
    if (set("AT_SPI_BUS_ADDRESS"))
        return true;
    void* handle = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
// Each local pointer hides the library function of the same name and takes its type from the
// header, so the calls below read as usual but need no linking against the library.
#define KNOBWORK_DBUS(name) auto name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name))
    KNOBWORK_DBUS(dbus_error_init);
    KNOBWORK_DBUS(dbus_error_free);
    // A private connection can be closed here; a shared one must not be, as other code in the
    // process may use it.
    KNOBWORK_DBUS(dbus_connection_open_private);
    KNOBWORK_DBUS(dbus_bus_register);
    KNOBWORK_DBUS(dbus_bus_name_has_owner);
    KNOBWORK_DBUS(dbus_connection_close);
    KNOBWORK_DBUS(dbus_connection_unref);
#undef KNOBWORK_DBUS
    if (!dbus_error_init || !dbus_error_free || !dbus_connection_open_private || !dbus_bus_register
        || !dbus_bus_name_has_owner || !dbus_connection_close || !dbus_connection_unref)
        return false;
    DBusError error;
    dbus_error_init(&error);
    bool owned = false;
    if (DBusConnection* bus = dbus_connection_open_private(sessionBusAddress().c_str(), &error)) {
        // The bus accepts no other call before registration, and a failed registration skips the
        // query, so error is not filled twice.
        owned = dbus_bus_register(bus, &error)
            && dbus_bus_name_has_owner(bus, "org.a11y.Bus", &error);
        // A private connection has to be closed before its last reference is dropped.
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
    dbus_error_free(&error);
    return owned;
}

} // namespace host

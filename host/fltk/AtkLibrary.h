// The part of ATK, of its bridge to the accessibility bus and of GObject
// that the accessibility bridge calls, loaded from the system's
// libatk-bridge the first time an accessibility bus is found. A process
// that never meets one never loads them: about 20 shared libraries (ATK,
// AT-SPI, D-Bus, GLib) that would otherwise be mapped and bound at every
// start. The entry points keep the types of the libraries' own
// declarations.
#pragma once

#include <atk-bridge.h>
#include <atk/atk.h>

namespace host {

#define KNOBWORK_ATK_ENTRY_POINTS(X)                                                               \
    X(atk_action_get_type)                                                                         \
    X(atk_bridge_adaptor_init)                                                                     \
    X(atk_component_get_type)                                                                      \
    X(atk_editable_text_get_type)                                                                  \
    X(atk_object_get_type)                                                                         \
    X(atk_object_notify_state_change)                                                              \
    X(atk_range_new)                                                                               \
    X(atk_selection_get_type)                                                                      \
    X(atk_state_set_add_state)                                                                     \
    X(atk_state_set_new)                                                                           \
    X(atk_text_get_type)                                                                           \
    X(atk_util_get_type)                                                                           \
    X(atk_value_get_type)                                                                          \
    X(atk_window_get_type)                                                                         \
    X(g_idle_add)                                                                                  \
    X(g_main_loop_new)                                                                             \
    X(g_main_loop_run)                                                                             \
    X(g_object_new)                                                                                \
    X(g_object_notify)                                                                             \
    X(g_object_ref)                                                                                \
    X(g_object_unref)                                                                              \
    X(g_signal_emit_by_name)                                                                       \
    X(g_strndup)                                                                                   \
    X(g_type_add_interface_static)                                                                 \
    X(g_type_class_ref)                                                                            \
    X(g_type_register_static)                                                                      \
    X(g_value_get_double)                                                                          \
    X(g_value_init)                                                                                \
    X(g_value_set_double)

struct AtkLibrary {
#define KNOBWORK_ATK_MEMBER(name) decltype(&::name) name = nullptr;
    KNOBWORK_ATK_ENTRY_POINTS(KNOBWORK_ATK_MEMBER)
#undef KNOBWORK_ATK_MEMBER
};

// Loads the libraries on the first call; null, then and ever after, when
// one of them or one of the entry points is missing.
const AtkLibrary* atkLibrary();

} // namespace host

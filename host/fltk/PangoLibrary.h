// The part of Pango (with its Xft back end) that the text path calls,
// loaded from the system's libpangoxft the first time a text needs it. A
// panel whose texts never need it never loads Pango, GLib or their
// dependencies: about 17 more shared libraries, which would otherwise be
// mapped and bound at every start. The entry points keep the types of
// Pango's own declarations.
#pragma once

#include <pango/pangoxft.h>

namespace host {

#define KNOBWORK_PANGO_ENTRY_POINTS(X)                                                             \
    X(g_free)                                                                                      \
    X(g_object_unref)                                                                              \
    X(pango_font_description_free)                                                                 \
    X(pango_font_description_new)                                                                  \
    X(pango_font_description_set_absolute_size)                                                    \
    X(pango_font_description_set_family)                                                           \
    X(pango_font_description_set_style)                                                            \
    X(pango_font_description_set_weight)                                                           \
    X(pango_font_map_create_context)                                                               \
    X(pango_layout_get_cursor_pos)                                                                 \
    X(pango_layout_get_line_readonly)                                                              \
    X(pango_layout_get_unknown_glyphs_count)                                                       \
    X(pango_layout_line_get_extents)                                                               \
    X(pango_layout_line_get_x_ranges)                                                              \
    X(pango_layout_line_x_to_index)                                                                \
    X(pango_layout_new)                                                                            \
    X(pango_layout_set_font_description)                                                           \
    X(pango_layout_set_single_paragraph_mode)                                                      \
    X(pango_layout_set_text)                                                                       \
    X(pango_renderer_draw_glyphs)                                                                  \
    X(pango_xft_get_font_map)                                                                      \
    X(pango_xft_renderer_new)                                                                      \
    X(pango_xft_renderer_set_default_color)                                                        \
    X(pango_xft_renderer_set_draw)

struct PangoLibrary {
#define KNOBWORK_PANGO_MEMBER(name) decltype(&::name) name = nullptr;
    KNOBWORK_PANGO_ENTRY_POINTS(KNOBWORK_PANGO_MEMBER)
#undef KNOBWORK_PANGO_MEMBER
};

// Loads the library on the first call; null, then and ever after, when it
// or one of its entry points is missing.
const PangoLibrary* pangoLibrary();

} // namespace host

// FLTK's global options (arrow focus, visible focus, text drag and drop,
// tooltips, GTK file dialogs), put in place from FLTK's own defaults before
// FLTK first asks for them. Left to itself, FLTK loads them from its
// preference files on first use, and loading writes those files back: it
// creates ~/.fltk/fltk.org/fltk.prefs (and /etc/fltk/fltk.org/fltk.prefs as
// root) and truncates whatever a symlink there points to. knobwork writes no
// file and reads no settings, so FLTK never gets to load them.
#pragma once

namespace host {

// Idempotent; called once by the first lockNative, before any widget exists.
void settleOptions();

} // namespace host

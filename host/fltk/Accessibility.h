// The panel on the accessibility bus, for screen readers and other
// assistive tools: the application "knobwork", a frame per window named by
// its title, and in it an accessible object per control with the role,
// name, states, value and actions a reader expects (AtkBridge.cpp).
//
// Threads. The bridge runs on a thread of its own, with GLib's main loop,
// and never touches a widget: it reads the windows under the native lock
// into a copy of its own (AccessibleWindows.h) and answers the tools' calls
// from that copy. After each turn of the FLTK loop (where every change of a
// widget is drawn), the loop asks the bridge's thread to read again; the
// bridge compares what it reads with its copy and tells the tools what
// changed (focus, text, value, states). A tool's request (a press, a text,
// a value, a pick) is handed to the loop's thread and done there, under the
// lock, as the user's input would be.
#pragma once

namespace host {

// Called on the loop's thread once the first window has its first frame:
// when an accessibility bus runs, the bridge starts on its own thread and
// the libraries it needs are loaded there. Without one nothing is loaded
// and no thread starts. Idempotent.
void startAccessibility();

} // namespace host

// What a text field's button opens on X (host/driver/ControlPeers.h): a
// file chooser or a month calendar. Each runs on the loop's thread, from
// the button's callback, in a loop of its own that keeps serving the
// panel's windows and the work handed to the loop, and returns once the
// user has picked or left; pick gets the path or the date only when one was
// picked.
//
// The file chooser is FLTK's native one: the desktop toolkit's dialog (GTK,
// loaded only now) where the library is there, else FLTK's own.
#pragma once

#include "host/driver/ControlPeers.h"

#include <functional>
#include <string>

class Fl_Widget;

namespace host {

using FieldPick = std::function<void(const std::string& text)>;

// The filter as FLTK's choosers read it: the patterns as one alternative.
std::string fltkFilter(const std::string& filter);

void chooseFile(const FieldChooser& chooser, const std::string& text, const FieldPick& pick);

// The calendar pops up below the anchor (the field), or above it where the
// screen has no room below.
void chooseDate(Fl_Widget* anchor, const std::string& text, const FieldPick& pick);

} // namespace host

// The panel's windows as an assistive tool sees them: each shown top-level
// window (pop-up menus are not windows of their own to a tool) with its
// title and the controls inside it, in the order Tab visits them. The
// groups that only hold others are left out; a labelled frame's label names
// the first control inside it that has none.
//
// Reading takes the native lock for the time it copies the facts, so the
// accessibility bridge's thread works on a copy and never touches a widget
// itself; what a tool asks for is handed to the loop's thread, where it
// finds its peer (unless it has gone meanwhile) and is carried out there.
#pragma once

#include "host/fltk/Accessible.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct AccessibleControl {
    uint64_t serial = 0; // the peer's (WidgetPeer::Serial)
    AccessibleFacts facts;
};

struct AccessibleWindow {
    uint64_t id = 0; // the X window's id while it is shown
    std::string title;
    bool active = false;                     // it has the keyboard focus
    int x = 0, y = 0, width = 0, height = 0; // on the screen, in pixels
    std::vector<AccessibleControl> controls;
};

std::vector<AccessibleWindow> readAccessibleWindows();

// Hands the request to the loop's thread, for the peer with that serial.
void requestAccessible(uint64_t serial, AccessibleRequest request);

} // namespace host

// The window's title for every window manager. FLTK puts the title's UTF-8
// bytes into WM_NAME but types them STRING (Latin-1), so a manager that
// reads WM_NAME garbles any title beyond ASCII. WM_NAME and WM_ICON_NAME are
// set again in the encoding their type names: STRING when the title is
// Latin-1, COMPOUND_TEXT otherwise; FLTK's _NET_WM_NAME stays in UTF-8.
#pragma once

class Fl_Window;

namespace host {

// Sets the window's WM_NAME and WM_ICON_NAME to title (UTF-8), once the
// window is shown; nothing before. Call after every title FLTK sets.
void setReadableTitle(Fl_Window* window, const char* title);

} // namespace host

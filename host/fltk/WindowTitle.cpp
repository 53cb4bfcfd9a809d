#include "host/fltk/WindowTitle.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

namespace host {

void setReadableTitle(Fl_Window* window, const char* title)
{
    if (!window || !window->shown() || !fl_display)
        return;
    char* list[] = {const_cast<char*>(title ? title : "")};
    XTextProperty property{};
    // XStdICCTextStyle: STRING when every character is Latin-1, else
    // COMPOUND_TEXT. A character it cannot encode at all leaves a positive
    // count and a stand-in in its place, which is still better than a name
    // the manager cannot read.
    if (Xutf8TextListToTextProperty(fl_display, list, 1, XStdICCTextStyle, &property) < 0)
        return;
    Window xid = fl_xid(window);
    XSetWMName(fl_display, xid, &property);
    XSetWMIconName(fl_display, xid, &property);
    XFree(property.value);
}

} // namespace host

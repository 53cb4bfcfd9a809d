// FLTK opens an input method in fl_open_display(Display*) and, when that
// fails, leaves its own method null: its focus handling then never replaces
// a context. It tries again whenever the pointer enters one of its windows,
// so the locale modifiers keep naming no server except while our own method
// is opened. Its key handling filters every event through the exported
// fl_xim_ic and looks keys up in it whenever it is set, so a context of our
// own, made with the user's locale, takes its place.
//
// The context asks for no pre-edit or status drawing of its own: FLTK's
// over-the-spot style is what needs the font set, and local composition
// (dead keys, the Compose table) works the same without it.
#include "host/fltk/InputMethod.h"

#include "host/driver/Loop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <clocale>

// FLTK's input context, read by its key handling; FLTK's headers do not
// declare it.
extern XIC fl_xim_ic;

namespace host {

namespace {

// No input method server has this name, so FLTK's XOpenIM at display open
// fails at once instead of reading the Compose table.
const char* const kNoMethod = "@im=knobwork-none";

XIM gMethod = nullptr;
XIC gContext = nullptr;
Window gContextWindow = 0;
bool gDeferred = false;    // the display was opened here
bool gKeyMapRead = false;  // read for the first window that takes keys
bool gUnavailable = false; // no input method for this locale or server

void silentWarning(const char*, ...)
{
}

// The atoms FLTK interns one by one when it opens the display and shows a
// window (and the drop target's), each a round trip to the server. Xlib
// keeps every atom it has interned: asked for all of them in one request
// first, it answers FLTK's own requests from there. A name FLTK no longer
// asks for costs nothing; one missing here costs its round trip, as before.
void internAtomsInOneRequest(Display* display)
{
    static const char* const names[] = {
        "WM_DELETE_WINDOW",
        "WM_PROTOCOLS",
        "_MOTIF_WM_HINTS",
        "TARGETS",
        "CLIPBOARD",
        "TIMESTAMP",
        "PRIMARY_TIMESTAMP",
        "CLIPBOARD_TIMESTAMP",
        "XdndAware",
        "XdndSelection",
        "XdndEnter",
        "XdndTypeList",
        "XdndPosition",
        "XdndLeave",
        "XdndDrop",
        "XdndStatus",
        "XdndActionCopy",
        "XdndFinished",
        "text/uri-list",
        "text/plain;charset=UTF-8",
        "text/plain;charset=utf-8",
        "text/plain",
        "TEXT",
        "COMPOUND_TEXT",
        "UTF8_STRING",
        "image/bmp",
        "image/png",
        "INCR",
        "_NET_WM_PID",
        "_NET_WM_NAME",
        "_NET_WM_ICON_NAME",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_STATE",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_FULLSCREEN_MONITORS",
        "_NET_WORKAREA",
        "_NET_WM_ICON",
        "_NET_ACTIVE_WINDOW",
        "WM_LOCALE_NAME",
    };
    const int count = int(sizeof names / sizeof names[0]);
    Atom atoms[count];
    XInternAtoms(display, const_cast<char**>(names), count, False, atoms);
}

// FLTK's own handler says this; it is not installed when the display is
// opened here.
int ioErrorHandler(Display*)
{
    Fl::fatal("X I/O error");
    return 0;
}

bool isShown(Window xid)
{
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (fl_xid(window) == xid)
            return true;
    }
    return false;
}

// The window that takes the keys: the one holding FLTK's focus, else the
// first shown window.
Window keyWindow()
{
    Fl_Widget* focus = Fl::focus();
    Fl_Window* window = focus ? focus->top_window() : nullptr;
    if (window && window->shown())
        return fl_xid(window);
    window = Fl::first_window();
    return window ? fl_xid(window) : 0;
}

void dropContext()
{
    if (!gContext)
        return;
    if (fl_xim_ic == gContext)
        fl_xim_ic = nullptr;
    XDestroyIC(gContext);
    gContext = nullptr;
    gContextWindow = 0;
}

bool openMethod()
{
    gMethod = XOpenIM(fl_display, nullptr, nullptr, nullptr);
    if (!gMethod)
        return false;
    XIMStyles* styles = nullptr;
    bool plain = false;
    if (!XGetIMValues(gMethod, XNQueryInputStyle, &styles, nullptr) && styles) {
        for (unsigned i = 0; i < styles->count_styles; i++) {
            if (styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing))
                plain = true;
        }
    }
    if (styles)
        XFree(styles);
    if (!plain) {
        XCloseIM(gMethod);
        gMethod = nullptr;
    }
    return plain;
}

// FLTK tries to open its own method again each time the pointer enters one
// of its windows while its method is null, and clears fl_xim_ic before that
// open fails. The event that did it is dispatched next, before any other is
// read: the context is put back there, so no key goes without it.
int restoreContext(int event, Fl_Window* window)
{
    if (gContext && !fl_xim_ic)
        fl_xim_ic = gContext;
    return Fl::handle_(event, window);
}

// Xlib reads the key map when the first key is looked up, and asks for
// notice of its changes in a request that leaves only at the next flush. A
// change another client makes in between is in neither, and its key types
// nothing for the rest of the run: a tool that types a character missing
// from the keyboard binds it to a spare key just before pressing it (as
// `xdotool type` does), and keys typed at the map are all looked up before
// the loop flushes again. So the map is read before the first key, the
// notices are in place once the server has the request, and the map is read
// again from there.
void readKeyMap()
{
    int low = 0;
    int high = 0;
    XDisplayKeycodes(fl_display, &low, &high);
    XkbKeycodeToKeysym(fl_display, KeyCode(low), 0, 0);
    XSync(fl_display, False);
    XMappingEvent everyKey = {};
    everyKey.type = MappingNotify;
    everyKey.display = fl_display;
    everyKey.request = MappingKeyboard;
    everyKey.first_keycode = low;
    everyKey.count = high - low + 1;
    XRefreshKeyboardMapping(&everyKey);
}

// Runs before every wait of the loop, with the native lock held.
void followKeyWindow(void*)
{
    if (!fl_display)
        return;
    if (!gKeyMapRead && keyWindow()) {
        gKeyMapRead = true;
        readKeyMap();
    }
    if (gUnavailable)
        return;
    // A context set by FLTK itself (it reopens a method when it finds the
    // method's server gone) is FLTK's to keep.
    if (fl_xim_ic && fl_xim_ic != gContext)
        return;
    // A context whose window is gone is dropped before that window's
    // DestroyNotify is read: FLTK answers the notice of an unknown window,
    // while a context is set, by opening a method once more to see that its
    // server still lives. That open fails here, and FLTK then makes a method
    // and context of its own with the user's modifiers (the Compose table
    // and the font set again) just before the run ends.
    if (gContext && !isShown(gContextWindow))
        dropContext();
    if (gContext && !fl_xim_ic)
        fl_xim_ic = gContext;
    Window target = keyWindow();
    if (!target || target == gContextWindow)
        return;
    if (!gMethod) {
        // The map goes out first: the window appears while the table is read,
        // and the keys typed meanwhile wait in the connection.
        XFlush(fl_display);
        // The user's modifiers (XMODIFIERS) for this open only: FLTK's own
        // attempts must keep failing at once.
        XSetLocaleModifiers("");
        bool opened = openMethod();
        XSetLocaleModifiers(kNoMethod);
        if (!opened) {
            gUnavailable = true;
            return;
        }
    }
    dropContext();
    gContext = XCreateIC(gMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
        XNClientWindow, target, XNFocusWindow, target, nullptr);
    // Without a context FLTK looks keys up without one: plain keys still
    // arrive. The window is remembered either way, so as not to try again
    // before every wait.
    gContextWindow = target;
    if (gContext) {
        XSetICFocus(gContext);
        fl_xim_ic = gContext;
    }
}

} // namespace

void openDisplayDeferringInputMethod()
{
    if (fl_display)
        return;
    // What FLTK's fl_open_display() does, with the method held back.
    setlocale(LC_CTYPE, "");
    XSetLocaleModifiers(kNoMethod);
    XSetIOErrorHandler(ioErrorHandler);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fl::fatal("Can't open display: %s", XDisplayName(nullptr));
    internAtomsInOneRequest(display);
    // FLTK warns that its method did not open: that is the point here.
    auto warning = Fl::warning;
    Fl::warning = silentWarning;
    fl_open_display(display);
    Fl::warning = warning;
    gDeferred = true;
    Fl::add_check(followKeyWindow);
    if (!Fl::event_dispatch())
        Fl::event_dispatch(restoreContext);
}

void followKeyWindowNow()
{
    followKeyWindow(nullptr);
}

bool inputMethodReady()
{
    NativeLock lock;
    return gDeferred && gContext != nullptr && fl_xim_ic == gContext;
}

} // namespace host

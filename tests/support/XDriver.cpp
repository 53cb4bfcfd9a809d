/*
 * Acts as a user and an observer of other programs' windows through a separate X connection.
 * Queries read attributes and properties from the server, while input is faked with XTest and
 * followed by Sync(). That shows only that the server has handled the input, not that the program
 * has reacted, so a test still has to wait for the effect. Characters beyond the plain keyboard
 * are typed on keycodes borrowed from the server's map; fBorrowed remembers them until the
 * destructor gives them back. The input methods use the connection unchecked, so IsOpen() must
 * hold first.
 */
#include "tests/support/XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

Display* asDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// Reading a window that has just been destroyed is an X error; a test must
// survive it, not exit.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string utf8Property(Display* display, Window window, const char* name)
{
    Atom property = XInternAtom(display, name, False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string result;
    // The length is counted in units of four bytes, so at most 4096 bytes are read. A property of
    // another type yields no text, which lets Title() fall back.
    if (XGetWindowProperty(
            display, window, property, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data && type == utf8)
        result.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return result;
}

void collectWindows(Display* display, Window window, std::vector<Window>* out, int depth)
{
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    // Fails for a window that went away since its parent was listed; its subtree is then simply
    // left out.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    // The call for the root has depth 0 and recursion stops at depth 2, so the list holds three
    // levels below the root.
    for (unsigned int i = 0; i < count; i++) {
        out->push_back(children[i]);
        // A window manager puts frames between the root and the windows.
        if (depth < 2)
            collectWindows(display, children[i], out, depth + 1);
    }
    if (children)
        XFree(children);
}

} // namespace

XDriver::XDriver() : fDisplay(XOpenDisplay(nullptr))
{
    // Xlib has one error handler per process, so this one also covers other connections the test
    // opens. Failed requests then show up as zero results from the calls.
    if (fDisplay)
        XSetErrorHandler(ignoreErrors);
}

XDriver::~XDriver()
{
    if (!fDisplay)
        return;
    Display* display = asDisplay(fDisplay);
    // The keyboard map belongs to the server and outlives this connection, so each borrowed
    // keycode is emptied again, ready for other drivers to find.
    for (const auto& borrowed : fBorrowed) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display, borrowed.second, 2, none, 1);
    }
    XCloseDisplay(display);
}

bool XDriver::IsOpen() const
{
    return fDisplay != nullptr;
}

std::string XDriver::Title(unsigned long window)
{
    Display* display = asDisplay(fDisplay);
    // The UTF-8 name is preferred; the older WM_NAME is read only when that is missing or empty.
    std::string title = utf8Property(display, window, "_NET_WM_NAME");
    if (!title.empty())
        return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

unsigned long XDriver::WaitForWindow(const std::string& title, double seconds)
{
    if (!fDisplay)
        return 0;
    Display* display = asDisplay(fDisplay);
    unsigned long found = 0;
    waitUntil(
        [&] {
            // The tree is read afresh at each look, as windows come and go. The title must match
            // exactly and the window must be viewable; found stays 0 if time runs out.
            std::vector<Window> windows;
            collectWindows(display, DefaultRootWindow(display), &windows, 0);
            for (Window window : windows) {
                if (Title(window) == title && IsVisible(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        seconds);
    return found;
}

bool XDriver::Exists(unsigned long window)
{
    XWindowAttributes attributes;
    return fDisplay && XGetWindowAttributes(asDisplay(fDisplay), window, &attributes);
}

bool XDriver::IsVisible(unsigned long window)
{
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a window inside an unmapped frame
    // does not count as visible.
    return fDisplay && XGetWindowAttributes(asDisplay(fDisplay), window, &attributes)
        && attributes.map_state == IsViewable;
}

bool XDriver::WaitUntilGone(unsigned long window, double seconds)
{
    return waitUntil([&] { return !Exists(window); }, seconds);
}

bool XDriver::WaitUntilUnmapped(unsigned long window, double seconds)
{
    // A window that has been destroyed also ends this wait, because IsVisible() is false for it.
    return waitUntil([&] { return !IsVisible(window); }, seconds);
}

bool XDriver::Geometry(unsigned long window, WindowGeometry* geometry)
{
    if (!fDisplay)
        return false;
    Display* display = asDisplay(fDisplay);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    Window child;
    int x, y;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own corner 0,0 gives its place on the root, the coordinates
    // MoveTo() takes.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    geometry->x = x;
    geometry->y = y;
    geometry->width = attributes.width;
    geometry->height = attributes.height;
    return true;
}

bool XDriver::WmClass(unsigned long window, std::string* name, std::string* className)
{
    if (!fDisplay)
        return false;
    // Xlib allocates both strings and either may be null, so they are copied out and freed here.
    XClassHint hint;
    if (!XGetClassHint(asDisplay(fDisplay), window, &hint))
        return false;
    *name = hint.res_name ? hint.res_name : "";
    *className = hint.res_class ? hint.res_class : "";
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return true;
}

std::vector<unsigned long> XDriver::Property(unsigned long window, const std::string& name)
{
    std::vector<unsigned long> items;
    if (!fDisplay)
        return items;
    Display* display = asDisplay(fDisplay);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Any type is accepted, but only format 32 is decoded; a text property or a missing one gives
    // an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, name.c_str(), False), 0, 1 << 20,
            False, AnyPropertyType, &type, &format, &count, &after, &data)
            == Success
        && format == 32) {
        // Xlib hands 32-bit items as longs.
        const long* values = reinterpret_cast<const long*>(data);
        // Where a long has 64 bits, an item with its top bit set can arrive sign-extended:
        // 0xffffffff comes as -1, and the mask makes it 0xffffffff again.
        for (unsigned long i = 0; i < count; i++)
            items.push_back(static_cast<unsigned long>(values[i]) & 0xffffffffUL);
    }
    if (data)
        XFree(data);
    return items;
}

std::string XDriver::AtomName(unsigned long atom)
{
    if (!fDisplay || atom == None)
        return "";
    char* name = XGetAtomName(asDisplay(fDisplay), atom);
    std::string text = name ? name : "";
    if (name)
        XFree(name);
    return text;
}

bool XDriver::SizeHints(
    unsigned long window, int* minWidth, int* minHeight, int* maxWidth, int* maxHeight)
{
    if (!fDisplay)
        return false;
    // Only fields whose flag is set carry a meaning, so a limit the window did not supply is
    // reported as 0. False means that there are no hints at all.
    XSizeHints hints;
    long supplied = 0;
    if (!XGetWMNormalHints(asDisplay(fDisplay), window, &hints, &supplied))
        return false;
    *minWidth = (hints.flags & PMinSize) ? hints.min_width : 0;
    *minHeight = (hints.flags & PMinSize) ? hints.min_height : 0;
    *maxWidth = (hints.flags & PMaxSize) ? hints.max_width : 0;
    *maxHeight = (hints.flags & PMaxSize) ? hints.max_height : 0;
    return true;
}

void XDriver::MoveTo(int x, int y)
{
    // Screen -1 is the one the pointer is on. The last argument of the XTest calls is a delay in
    // milliseconds, and CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(asDisplay(fDisplay), -1, x, y, CurrentTime);
    Sync();
}

void XDriver::Press(int button)
{
    XTestFakeButtonEvent(asDisplay(fDisplay), unsigned(button), True, CurrentTime);
    Sync();
}

void XDriver::Release(int button)
{
    XTestFakeButtonEvent(asDisplay(fDisplay), unsigned(button), False, CurrentTime);
    Sync();
}

void XDriver::Click(int x, int y, int button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void XDriver::Drag(int fromX, int fromY, int toX, int toY, int steps)
{
    // With no steps the loop would not run and the button would be released where it was pressed.
    if (steps < 1)
        steps = 1;
    MoveTo(fromX, fromY);
    Press(1);
    // Multiplying before dividing keeps the rounding from adding up and ends exactly on the
    // target: from 10 to 20 in 4 steps gives 12, 15, 17, 20.
    for (int i = 1; i <= steps; i++)
        MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Release(1);
}

unsigned char XDriver::borrowKeycode(unsigned long keysym)
{
    // A character already borrowed keeps its keycode, so typing it again uses up no other.
    for (const auto& borrowed : fBorrowed) {
        if (borrowed.first == keysym)
            return borrowed.second;
    }
    Display* display = asDisplay(fDisplay);
    // Tests run side by side on one server, each borrowing keycodes: the
    // search for an empty one and its mapping must be one step, or two
    // drivers take the same keycode and one types the other's character.
    XGrabServer(display);
    int low, high, perCode;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(low), high - low + 1, &perCode);
    KeyCode spare = 0;
    // The map holds perCode entries for each keycode, starting at low: with low 8 and perCode 7,
    // keycode 10 has entries 14 to 20. Only a keycode whose entries are all NoSymbol is taken.
    for (int c = high; c >= low && !spare; c--) {
        bool empty = true;
        for (int i = 0; i < perCode; i++)
            empty = empty && map[(c - low) * perCode + i] == NoSymbol;
        if (empty)
            spare = KeyCode(c);
    }
    XFree(map);
    if (spare) {
        // The same symbol without and with Shift, so that typeKeysym() finds it at the first level
        // and presses no Shift.
        KeySym symbols[2] = {keysym, keysym};
        XChangeKeyboardMapping(display, spare, 2, symbols, 1);
    }
    XUngrabServer(display);
    // Sends the ungrab out now, also when nothing was found; while the grab lasts, the server
    // handles no other client's requests.
    Sync();
    if (!spare)
        return 0;
    fBorrowed.emplace_back(keysym, spare);
    return spare;
}

void XDriver::typeKeysym(unsigned long keysym)
{
    Display* display = asDisplay(fDisplay);
    // Only the server's own keyboard is shared safely: a keycode another
    // test borrowed for the same character may be given back under us, and
    // Xlib's copy of the map may still show one that has gone. Anything
    // beyond ASCII and the named keys is typed on a keycode of our own.
    bool ownKeyboard = (keysym >= 0x20 && keysym <= 0x7e)
        || (keysym >= 0xff00 && keysym <= 0xffff && keysym != XK_Multi_key);
    // A keycode this driver borrowed comes first, then the server's own keyboard if allowed, and
    // borrowing last. An ASCII character the layout lacks is therefore borrowed as well.
    KeyCode code = 0;
    for (const auto& borrowed : fBorrowed) {
        if (borrowed.first == keysym)
            code = borrowed.second;
    }
    if (code == 0 && ownKeyboard)
        code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        code = borrowKeycode(keysym);
    if (code == 0)
        return;
    // Shift is needed only when the symbol is on the second level and not on the first: on a usual
    // layout "A" needs it and "a" does not.
    bool shift = XkbKeycodeToKeysym(display, code, 0, 0) != keysym
        && XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
    Sync();
}

void XDriver::PressKey(const std::string& keysymName)
{
    // Names are Xlib's, such as "Return" or "Left"; an unknown one types nothing.
    KeySym keysym = XStringToKeysym(keysymName.c_str());
    if (keysym != NoSymbol)
        typeKeysym(keysym);
}

void XDriver::PressKeyWith(const std::string& modifierName, const std::string& keysymName)
{
    Display* display = asDisplay(fDisplay);
    KeySym modifier = XStringToKeysym(modifierName.c_str());
    KeyCode code = modifier == NoSymbol ? 0 : XKeysymToKeycode(display, modifier);
    if (code == 0)
        return;
    // The modifier stays down across the whole of PressKey() and is released even if that name is
    // unknown, so it can't stick for later input.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    PressKey(keysymName);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    Sync();
}

void XDriver::TypeText(const std::string& text)
{
    // UTF-8 to code points; Latin-1 code points are their own keysyms, the
    // rest are 0x01000000 + the code point.
    size_t i = 0;
    // The lead byte gives the first bits and the number of bytes to follow. For the euro sign, e2
    // 82 ac, it gives 2 and two more bytes, then 0x82 and 0x20ac, so the keysym is 0x010020ac.
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned long point;
        int extra;
        if (c < 0x80) {
            point = c;
            extra = 0;
        } else if ((c & 0xe0) == 0xc0) {
            point = c & 0x1f;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            point = c & 0x0f;
            extra = 2;
        } else {
            point = c & 0x07;
            extra = 3;
        }
        i++;
        // The size check ends a sequence cut off at the end of the text.
        for (int k = 0; k < extra && i < text.size(); k++, i++)
            point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3f);
        unsigned long keysym;
        // Control characters are not keysyms of their own, so line breaks and tabs are typed with
        // their named keys.
        if (point == '\n')
            keysym = XK_Return;
        else if (point == '\t')
            keysym = XK_Tab;
        else if (point < 0x100)
            keysym = point;
        else
            keysym = 0x01000000 | point;
        typeKeysym(keysym);
    }
}

void XDriver::SendDeleteWindow(unsigned long window)
{
    Display* display = asDisplay(fDisplay);
    // The message a window manager sends when the user closes a window: the program itself decides
    // what to do, so the window may stay. With an empty event mask it goes to the client that
    // created the window.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    Sync();
}

void XDriver::Focus(unsigned long window)
{
    XSetInputFocus(asDisplay(fDisplay), window, RevertToParent, CurrentTime);
    Sync();
}

bool XDriver::KeyboardIsFree()
{
    Display* display = asDisplay(fDisplay);
    // Taken for a moment and let go at once: it succeeds only when no one
    // else has it.
    int result = XGrabKeyboard(
        display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    // Also sends the ungrab, which would otherwise wait in Xlib's buffer while the keyboard stayed
    // taken.
    Sync();
    return result == GrabSuccess;
}

unsigned long XDriver::FocusedWindow()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(asDisplay(fDisplay), &focus, &revert);
    // PointerRoot means that focus follows the pointer and is no window's id; like None, it is
    // reported as 0.
    return focus == PointerRoot ? 0 : focus;
}

void XDriver::Sync()
{
    // Waits until the server has handled all requests so far; False keeps the events already
    // queued.
    if (fDisplay)
        XSync(asDisplay(fDisplay), False);
}

} // namespace testsupport

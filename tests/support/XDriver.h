// Real input for tests under an X server: a connection of the test's own
// that finds the program's top-level windows, reads what the window system
// sees of them (geometry, title, WM_CLASS, map state) and plays the user
// with XTest (pointer moves, clicks, drags, keys, typed text) or plays the
// window manager (a WM_DELETE_WINDOW client message).
//
// Window ids are X window ids. Waits poll the server until the condition
// holds or the timeout passes; nothing here sleeps for a fixed time to let
// the program catch up.
#pragma once

#include "tests/support/Wait.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct WindowGeometry {
    int x = 0; // the window's inside, in root coordinates
    int y = 0;
    int width = 0;
    int height = 0;
};

class XDriver {
public:
    XDriver(); // opens the display named by DISPLAY
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    bool IsOpen() const; // false without a display

    // The viewable top-level window with this title (UTF-8); 0 when none
    // appears within the timeout.
    unsigned long WaitForWindow(const std::string& title, double seconds = 10);
    // True once the window is unmapped or destroyed.
    bool WaitUntilGone(unsigned long window, double seconds = 10);
    bool WaitUntilUnmapped(unsigned long window, double seconds = 10);

    bool Exists(unsigned long window);
    bool IsVisible(unsigned long window); // mapped and viewable
    bool Geometry(unsigned long window, WindowGeometry* geometry);
    std::string Title(unsigned long window);
    // The two strings of WM_CLASS: the instance name and the class name.
    bool WmClass(unsigned long window, std::string* name, std::string* className);

    // The items of a 32-bit property of the window (_NET_FRAME_EXTENTS,
    // _NET_WM_ICON, an atom list), whatever its type; empty when it has
    // none.
    std::vector<unsigned long> Property(unsigned long window, const std::string& name);
    // An atom's name ("" for none).
    std::string AtomName(unsigned long atom);
    // The window's WM_NORMAL_HINTS sizes; false when it has none.
    bool SizeHints(
        unsigned long window, int* minWidth, int* minHeight, int* maxWidth, int* maxHeight);

    // Pointer and buttons, at root coordinates.
    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    // Presses at the first point, moves there in steps, releases at the last.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 10);

    // Keys by keysym name ("Escape", "Return", "Tab", "a"), pressed and
    // released, with Shift when the keysym needs it.
    void PressKey(const std::string& keysymName);
    // The key pressed and released while the modifier key ("Control_L",
    // "Alt_L") is held down, as a user types Ctrl+J.
    void PressKeyWith(const std::string& modifierName, const std::string& keysymName);
    // Types UTF-8 text key by key. A character without a key on the keyboard
    // borrows a spare keycode, kept until the driver is destroyed: the
    // program looks the key up when it reads the event, perhaps well after
    // the key was pressed, so the binding must outlive the keystroke.
    void TypeText(const std::string& text);

    // Asks the window to close, as a window manager's close box does.
    void SendDeleteWindow(unsigned long window);
    // Gives the window the keyboard focus, as a window manager would.
    void Focus(unsigned long window);
    // The window that has the keyboard focus (0 for none or PointerRoot).
    unsigned long FocusedWindow();
    // True when no client holds the keyboard grabbed: a pop-up menu holds it
    // until its loop has ended, which is after its window is gone (keys
    // sent in between still reach the pop-up).
    bool KeyboardIsFree();

    // Waits until the server has handled everything sent so far.
    void Sync();

    void* NativeDisplay() const { return fDisplay; } // the Display*

private:
    void typeKeysym(unsigned long keysym);
    unsigned char borrowKeycode(unsigned long keysym);
    void* fDisplay;
    std::vector<std::pair<unsigned long, unsigned char>> fBorrowed; // keysym, keycode
};

} // namespace testsupport

// Fits a window larger than the screen's work area (_NET_WORKAREA, else the
// screen) onto it, less the window manager's frame around it: the window
// opens at the size that fits, placed so that its frame, title bar and all,
// is on the screen, and the user may resize it up to the size that shows
// everything. Its content then lies in a scrolled pane, with a scroll bar
// for each direction that needs one; the wheel scrolls it, and the control
// that takes the focus is scrolled into view. The widgets at or below the
// fixed top (a row of buttons) are not in the pane: they stay along the
// window's bottom edge.
//
// A window that fits is left as it is, exactly. All of it runs on the
// loop's thread with the native lock held, in native pixels.
#pragma once

#include <memory>

class Fl_Scrollbar;
class Fl_Widget;
class Fl_Window;

namespace host {

class ShiftedGroup;

class ScreenFit {
public:
    explicit ScreenFit(Fl_Window* window);
    ~ScreenFit();
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

    // The top of the fixed bottom band in the content's pixels; -1 (as
    // made) for none.
    void SetFixedTop(int top) { fFixedTop = top; }

    // Gives the window its place and size for content of this size at
    // (x, y), the place asked for: unchanged where it fits. Needs the
    // display open.
    void Place(int x, int y, int width, int height);
    // The window has been resized (by the window manager, say).
    void Resized();
    // Scrolls by a turn of the wheel; false when nothing scrolls.
    bool Wheel(int dx, int dy);
    bool Scrolling() const { return fPane != nullptr; }

private:
    struct Frame {
        int left, right, top, bottom;
    };
    Frame frameExtents() const;
    // The window of a scrolling panel, frame and all, lies on the work area.
    bool frameFits() const;
    void startScrolling();
    void scrollTo(int x, int y);
    void focusIntoView();
    static void watchFocus(void* fit);
    static int watchFrame(void* event, void* fit);

    Fl_Window* fWindow;
    int fFixedTop = -1;
    int fContentWidth = 0, fContentHeight = 0;
    int fAskedX = 0, fAskedY = 0;
    int fScrollX = 0, fScrollY = 0;
    bool fFrameKnown = false;
    ShiftedGroup* fPane = nullptr;  // the window's, once it scrolls
    ShiftedGroup* fFixed = nullptr; // the bottom band
    Fl_Scrollbar* fVertical = nullptr;
    Fl_Scrollbar* fHorizontal = nullptr;
    Fl_Widget* fFocus = nullptr; // the focus last brought into view, or scrolled away from
};

} // namespace host

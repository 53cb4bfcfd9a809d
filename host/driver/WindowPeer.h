// The native side of a window, made by the driver for each BWindow. Every
// step reaches the native window on the loop's thread, in the order the
// window asked for them; a step still queued when the peer is deleted does
// nothing. Deleting the peer deletes the native window (on the loop's
// thread once it was shown).
#pragma once

namespace host {

class ViewPeer;

class WindowPeer {
public:
    WindowPeer() = default;
    virtual ~WindowPeer() = default;
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    virtual void SetTitle(const char* title) = 0;
    virtual void SetGeometry(float x, float y, float width, float height) = 0;
    virtual void Show() = 0; // maps it (on the loop's thread)
    virtual void Hide() = 0;
    virtual void Activate() = 0; // raises it and gives it the keyboard focus
    // The peer of the button that Enter presses where the focused control
    // has no use for Enter (null: none). A driver whose controls all take
    // Enter themselves may ignore it.
    virtual void SetDefaultButton(ViewPeer* button) { (void)button; }
    // Opens the window no larger than the screen's work area, its views
    // scrolling, those at or below fixedTop kept in view at the bottom
    // (BWindow::FitToScreen). A driver whose windows always fit (a
    // terminal's, which scrolls its panel itself) may ignore it.
    virtual void FitToScreen(float fixedTop) { (void)fixedTop; }
};

} // namespace host

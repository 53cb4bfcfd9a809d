// The native side of a window: the FLTK window, and the window's thread
// that serves its message queue.
#pragma once

class Fl_Group;
class BWindow;

namespace host {

class WindowPeer {
public:
    explicit WindowPeer(BWindow* window);
    ~WindowPeer();
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    // The group that the window's top-level views' widgets join.
    Fl_Group* ContentGroup() const;

    void SetTitle(const char* title);
    void SetGeometry(float x, float y, float width, float height);
    void Show();                  // maps it (on the loop's thread)
    void Hide();
    void Activate();

private:
    struct Impl;
    Impl* fImpl;
};

} // namespace host

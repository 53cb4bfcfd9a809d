// A push button drawn in the look's style (host/fltk/Look.h): Space
// presses it as FLTK's buttons do, Enter too while it has the focus; it
// shows the focus, the pointer over it and, as the window's default
// button, the accent colour. Its callback is the press.
#pragma once

#include <FL/Fl_Button.H>

namespace host {

class PushButton : public Fl_Button {
public:
    PushButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}

    bool fDefault = false;

    int handle(int event) override;

protected:
    void draw() override;

private:
    static bool isEnter();

    bool fHovered = false;
};

} // namespace host

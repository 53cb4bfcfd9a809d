// The terminal driver: the kits' windows drawn as full-screen forms on the
// controlling terminal through ncurses, and answered from its keyboard and
// mouse. Its loop and lock are in TtyLoop.cpp, its peers and the tree of
// widgets in TtyPeers.cpp.
//
// It keeps the host layer's threads: the application's thread runs the
// loop, which alone touches the terminal; every window keeps its own
// thread, where its hooks run with the window locked. A key reaches the
// focused widget on the loop's thread under the native lock, as an X event
// reaches an FLTK widget, and what it means for the system (a press, a new
// value, a choice) goes to the view in its window's thread.
//
// Text is measured in cells, 8 pixels a column and one line of 14 pixels,
// and the controls leave room for the terminal's own decorations (the
// brackets of a button, the mark of a check box), so that the layout made
// from them holds every text in cells (see CellRule).
#pragma once

#include "host/driver/Driver.h"

namespace host::tty {

class TtyDriver : public Driver {
public:
    void LockNative() override;
    void UnlockNative() override;
    void WakeLoop() override;
    void WaitForEvents() override;
    void Flush() override;
    void InstallFatalHandler() override;
    int WarningCount() override;
    void OpenDisplay() override;

    float TextWidth(const char* text, int32 length, float size) override;
    void FontMetrics(float size, float* ascent, float* descent, float* leading) override;
    const Decorations& DecorationSizes() override;

    WindowPeer* MakeWindowPeer(BWindow* window) override;
    ViewPeer* MakePlainViewPeer() override;
    ControlPeer* MakeButtonPeer() override;
    ControlPeer* MakeCheckBoxPeer() override;
    ControlPeer* MakeRadioButtonPeer() override;
    TextControlPeer* MakeTextControlPeer() override;
    DecimalSpinnerPeer* MakeDecimalSpinnerPeer() override;
    SliderPeer* MakeSliderPeer() override;
    StringViewPeer* MakeStringViewPeer() override;
    BoxPeer* MakeBoxPeer() override;
    MenuBarPeer* MakeMenuBarPeer() override;

    void ViewAdded(BView* parent, BView* child, BView* before) override;
    void ViewRemoved(BView* child) override;
};

// The one terminal driver of the process.
host::Driver& ttyDriver();

} // namespace host::tty

// The FLTK driver: the kits' windows and views as FLTK widgets on an X
// display. Its loop and lock are in Loop.cpp, the text measures in
// Look.cpp, the tree of widgets in WidgetPeer.cpp, and each factory beside
// the peer it makes.
#pragma once

#include "host/driver/Driver.h"

namespace host {

class FltkDriver : public Driver {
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

protected:
    // A pop-up runs its own loop: FLTK calls back from any of its loops.
    void WakeLoopForWork() override;
};

// The one FLTK driver of the process.
Driver& fltkDriver();

// Starts a helper thread reading the font configuration (fontconfig's
// FcInit: its files, the font caches), the largest part of a start, while
// the program reads its directive and opens the display; OpenDisplay waits
// for it before any font is used. The helper runs on another CPU than the
// one the program is on, when it may use one: beside the program, not in
// its way. Called through prepareDefaultDriver.
void readFontConfigurationAhead();

} // namespace host

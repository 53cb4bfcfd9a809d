#include "host/DriverChoice.h"

#include "host/driver/Driver.h"
#include "host/tty/Terminal.h"
#include "host/tty/TextCells.h"
#include "host/tty/TtyDriver.h"

#include <cstdlib>

namespace host {

namespace {

// No display to draw on, and a terminal that opens.
bool terminalWithoutDisplay()
{
    const char* display = getenv("DISPLAY");
    return (!display || !*display) && tty::Terminal::Present();
}

} // namespace

void prepareDrivers()
{
    // Held before any thread starts (the X driver's helper among them), so
    // that none takes a signal that the terminal must see first.
    tty::Terminal::TakeSignals();
}

SignalsDuringScan::SignalsDuringScan()
{
    tty::Terminal::HoldSignals(false);
}

SignalsDuringScan::~SignalsDuringScan()
{
    tty::Terminal::HoldSignals(true);
}

bool chooseDriver(bool terminalAsked)
{
    if (!terminalAsked && !terminalWithoutDisplay()) {
        tty::Terminal::GiveSignalsBack();
        prepareDefaultDriver();
        useDriver(defaultDriver());
        return false;
    }
    tty::useTerminalLocale();
    useDriver(tty::ttyDriver());
    return true;
}

} // namespace host

#include "host/DriverChoice.h"

#include "host/driver/Driver.h"
#include "host/tty/Terminal.h"
#include "host/tty/TextCells.h"
#include "host/tty/TtyDriver.h"

#include <cstdlib>

namespace host {

bool chooseDriver(bool terminalAsked)
{
    const char* display = getenv("DISPLAY");
    bool noDisplay = !display || !*display;
    if (!terminalAsked && !(noDisplay && tty::Terminal::Present())) {
        useDriver(defaultDriver());
        return false;
    }
    // Before any thread starts, so that every thread has them blocked.
    tty::Terminal::TakeSignals();
    tty::useUtf8Locale();
    useDriver(tty::ttyDriver());
    return true;
}

} // namespace host

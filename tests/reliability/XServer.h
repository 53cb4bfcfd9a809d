// An X server of the test's own (Xvfb on a free display number), for faults
// that would harm the shared display: a window manager that stays running,
// or the server going away under the program.
#pragma once

#include <sys/types.h>

#include <string>

namespace reliability {

class XServer {
public:
    // Starts Xvfb with a screen of this size ("1280x1024"); Display() is
    // empty on failure.
    explicit XServer(const std::string& screen = "1280x1024");
    ~XServer(); // stops the server and the window manager
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return fDisplay; } // ":N"

    // Starts openbox and waits until it manages the screen.
    bool StartWindowManager();

    // Kills the server at once, as a crash or a lost connection would.
    void Kill();

private:
    pid_t fServer = -1;
    pid_t fManager = -1;
    std::string fDisplay;
};

// Runs a command with DISPLAY set to the display; its exit status.
int runWithDisplay(const std::string& display, const std::string& command);

} // namespace reliability

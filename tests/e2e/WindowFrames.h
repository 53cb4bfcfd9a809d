// The first window a program maps, watched from outside as the user sees
// it. A connection of the watch's own listens for maps on the root window
// from the moment the watch is made (so it is made before the program
// starts); from the map on, it reads the window's pixels at once and again
// after every damage report of the DAMAGE extension, each read made once
// the damage is cleared, so no change to the pixels goes unseen. A frame is
// kept when it differs from the one before it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, row by row

    bool operator==(const Frame& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const Frame& other) const { return !(*this == other); }
    // How many pixels differ (all of them when the sizes do).
    size_t DifferingPixels(const Frame& other) const;
};

class WindowFrames {
public:
    WindowFrames();
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // False without a display or without the DAMAGE extension.
    bool IsOpen() const { return fDisplay != nullptr; }

    // The size of the screen, in pixels.
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Waits for the first top-level window (not override-redirect) mapped
    // since the watch was made and reads its first frame at once: under a
    // window manager, the window inside the manager's frame, once the frame
    // is mapped (the window is then shown). The window's id, or 0 when none
    // maps in time.
    unsigned long WaitForMap(double seconds = 30);

    // Reads the window at each damage report until the program has settled:
    // for `quietSeconds` no report has come and no thread of `pid` has run.
    // The window is then read once more. False when it does not settle in
    // time, or the window cannot be read.
    bool WaitUntilSettled(pid_t pid, double quietSeconds = 0.25, double seconds = 30);

    // The frames in the order they appeared; the first one is the one read
    // at the map, the last one the settled one.
    const std::vector<Frame>& Frames() const { return fFrames; }

private:
    bool readFrame();
    void serveEvents(bool* damaged);

    void* fDisplay = nullptr; // the Display*
    unsigned long fWindow = 0;
    unsigned long fFrame = 0;  // a window manager's frame, last made
    unsigned long fFramed = 0; // the window it frames
    unsigned long fDamage = 0;
    int fDamageEvent = 0;
    std::vector<Frame> fFrames;
};

// The CPU time that all threads of the process have used so far, in ns; -1
// once it is gone.
long long cpuTimeNs(pid_t pid);

} // namespace e2e

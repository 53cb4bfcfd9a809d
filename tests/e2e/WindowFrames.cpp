/*
 * Reads a window's pixels through an X connection of its own and collects the frames that differ
 * from their predecessor. The constructor subscribes to events on the root window; WaitForMap then
 * pumps events until one of them names the window, which also creates the damage object and stores
 * the first frame. WaitUntilSettled needs that first frame, and goes on from it by combining
 * damage reports with the CPU time read from /proc. Both waits share the event pump and the pixel
 * reader.
 */
#include "tests/e2e/WindowFrames.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Display* display(void* native)
{
    return static_cast<Display*>(native);
}

// The program's window may be gone by the time a read reaches the server.
int readErrors = 0;
// Stands in for Xlib's default handler, which would end the process; readFrame compares the
// counter before and after a request instead.
int countError(Display*, XErrorEvent*)
{
    readErrors++;
    return 0;
}

} // namespace

size_t Frame::DifferingPixels(const Frame& other) const
{
    // With different sizes the larger pixel count is the answer: 10x10 against 10x12 gives 120.
    if (width != other.width || height != other.height)
        return std::max(pixels.size(), other.pixels.size());
    size_t count = 0;
    for (size_t i = 0; i < pixels.size(); i++)
        count += pixels[i] != other.pixels[i];
    return count;
}

long long cpuTimeNs(pid_t pid)
{
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    long long sum = 0;
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream stat(dir + "/" + task->d_name + "/schedstat");
        long long ns = 0;
        // A thread can end between the listing and this read; it then adds nothing. The first
        // number in schedstat is the time spent on the CPU, in ns.
        if (stat >> ns)
            sum += ns;
    }
    closedir(tasks);
    return sum;
}

WindowFrames::WindowFrames()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    int error = 0;
    if (!XDamageQueryExtension(d, &fDamageEvent, &error)) {
        XCloseDisplay(d);
        return;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // The round trip makes the server take the event selection before the constructor returns, so
    // a program started afterwards cannot map its window unnoticed.
    XSync(d, False);
    // Set last, so that every earlier return leaves the watch closed.
    fDisplay = d;
}

WindowFrames::~WindowFrames()
{
    // The damage object goes with the connection (or went with its window).
    if (fDisplay)
        XCloseDisplay(display(fDisplay));
}

int WindowFrames::ScreenWidth() const
{
    return fDisplay ? DisplayWidth(display(fDisplay), DefaultScreen(display(fDisplay))) : 0;
}

int WindowFrames::ScreenHeight() const
{
    return fDisplay ? DisplayHeight(display(fDisplay), DefaultScreen(display(fDisplay))) : 0;
}

bool WindowFrames::readFrame()
{
    Display* d = display(fDisplay);
    XErrorHandler previous = XSetErrorHandler(countError);
    int before = readErrors;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XImage* image = nullptr;
    // XGetGeometry waits for its reply, so an error for a vanished window has already been counted
    // when the second condition is tested.
    if (XGetGeometry(d, fWindow, &root, &x, &y, &width, &height, &border, &depth)
        && readErrors == before)
        image = XGetImage(d, fWindow, 0, 0, width, height, AllPlanes, ZPixmap);
    XSetErrorHandler(previous);
    if (!image)
        return false;
    Frame frame;
    frame.width = int(width);
    frame.height = int(height);
    frame.pixels.reserve(size_t(width) * height);
    for (unsigned row = 0; row < height; row++) {
        // The mask keeps the low 24 bits, so whatever a 32-bit pixel holds above them cannot make
        // two frames differ.
        for (unsigned column = 0; column < width; column++)
            frame.pixels.push_back(uint32_t(XGetPixel(image, int(column), int(row)) & 0xffffff));
    }
    XDestroyImage(image);
    if (fFrames.empty() || fFrames.back() != frame)
        fFrames.push_back(std::move(frame));
    return true;
}

void WindowFrames::serveEvents(bool* damaged)
{
    Display* d = display(fDisplay);
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        // A window manager takes the window into a frame of its own, and
        // shows it by mapping that frame.
        if (event.type == ReparentNotify && event.xreparent.event == DefaultRootWindow(d)) {
            fFramed = event.xreparent.window;
            fFrame = event.xreparent.parent;
        }
        if (!fWindow && event.type == MapNotify && !event.xmap.override_redirect
            && event.xmap.event == DefaultRootWindow(d)) {
            // If window 7 was reparented into frame 9, the map of 9 selects 7; with no
            // reparenting, fFrame is 0 and the mapped window itself is taken. Later maps are
            // ignored because fWindow is set.
            fWindow = event.xmap.window == fFrame ? fFramed : event.xmap.window;
            // Watched from before the first read: nothing drawn after the
            // read goes unreported.
            fDamage = XDamageCreate(d, fWindow, XDamageReportNonEmpty);
            readFrame();
        } else if (fDamage && event.type == fDamageEvent + XDamageNotify) {
            *damaged = true;
        }
    }
}

unsigned long WindowFrames::WaitForMap(double seconds)
{
    if (!fDisplay)
        return 0;
    Display* d = display(fDisplay);
    Clock::time_point start = Clock::now();
    bool damaged = false;
    while (!fWindow && secondsSince(start) < seconds) {
        serveEvents(&damaged);
        if (fWindow)
            break;
        pollfd connection = {ConnectionNumber(d), POLLIN, 0};
        // Sleeps until the server sends something, but at most 50 ms, so that the time limit is
        // still checked.
        poll(&connection, 1, 50);
    }
    return fWindow;
}

bool WindowFrames::WaitUntilSettled(pid_t pid, double quietSeconds, double seconds)
{
    if (!fWindow || fFrames.empty())
        return false;
    Display* d = display(fDisplay);
    Clock::time_point start = Clock::now();
    Clock::time_point quietSince = Clock::now();
    long long cpu = cpuTimeNs(pid);
    while (secondsSince(quietSince) < quietSeconds) {
        if (secondsSince(start) > seconds)
            return false;
        bool damaged = false;
        serveEvents(&damaged);
        if (damaged) {
            // Cleared before the read: with this report level the server reports again only after
            // the damage has been emptied, so drawing during the read brings a new report.
            XDamageSubtract(d, fDamage, None, None);
            if (!readFrame())
                return false;
            quietSince = Clock::now();
        }
        long long now = cpuTimeNs(pid);
        // A program can compute for a while before it draws, so CPU use restarts the quiet period
        // too.
        if (now != cpu) {
            cpu = now;
            quietSince = Clock::now();
        }
        pollfd connection = {ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, 5);
    }
    return readFrame();
}

} // namespace e2e

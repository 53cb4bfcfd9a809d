// The loop's thread holds the lock while it draws and handles what came,
// and lets go of it only to wait in poll: for a byte on the wake-up pipe,
// a signal on the terminal's signal descriptor, or keys on the terminal.
// Before each wait it hands on the keys read while every window has
// settled (see KeyQueue), draws the top form when something changed, and
// passes on the answers held back while every window has settled. A
// terminal that is gone (closed under the run, hung up) ends the run.
#include "host/tty/TtyLoop.h"

#include "host/app/Application.h"
#include "host/driver/Loop.h"
#include "host/interface/Window.h"
#include "host/support/OneLine.h"
#include "host/tty/Curses.h"
#include "host/tty/Form.h"
#include "host/tty/KeyQueue.h"
#include "host/tty/Terminal.h"
#include "host/tty/TextCells.h"
#include "host/tty/TtyDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace host::tty {

namespace {

std::recursive_mutex nativeMutex;

std::once_flag wakeInit;
int wakeRead = -1;
int wakeWrite = -1;

// Under the native lock.
std::vector<Form*> shownForms;
bool drawingWanted = false;
KeyQueue keys;

void initWake()
{
    std::call_once(wakeInit, [] {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    });
}

void drainWake()
{
    char buffer[256];
    while (read(wakeRead, buffer, sizeof buffer) > 0) {}
}

Form* topForm()
{
    return shownForms.empty() ? nullptr : shownForms.back();
}

void draw()
{
    Terminal& terminal = Terminal::Get();
    drawingWanted = false;
    if (!terminal.IsOpen())
        return;
    if (Form* form = topForm())
        form->Draw(terminal);
    else
        erase();
    refresh();
    if (terminal.WriteFailed())
        terminal.HungUp();
}

void deliver(const Key& key)
{
    if (key.kind == Key::Redraw) {
        clearok(curscr, TRUE);
        requestDrawing();
        return;
    }
    if (Form* form = topForm())
        form->TakeKey(key);
}

// Every window has done all it was asked: what they wrote is final.
bool windowsSettled()
{
    if (!be_app)
        return true;
    for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
        if (!host::windowIsSettled(window))
            return false;
    }
    return true;
}

// Hands on the keys waiting, one at a time, while no window has work in
// hand: what a key asked for (a press, a new value) is done before the next
// key is looked at.
void handOnKeys()
{
    while (!keys.Empty() && windowsSettled())
        deliver(keys.Take());
}

// The earlier of two timeouts for poll, -1 being none.
int soonest(int one, int other)
{
    if (one < 0)
        return other;
    return other < 0 ? one : std::min(one, other);
}

void openTerminal()
{
    Terminal& terminal = Terminal::Get();
    std::string problem;
    if (terminal.Open(&problem))
        return;
    fprintf(stderr, "%s\n", problem.c_str());
    fflush(stdout);
    fflush(stderr);
    // Other threads may still run: end without running destructors under them.
    _exit(1);
}

} // namespace

void requestDrawing()
{
    if (drawingWanted)
        return;
    drawingWanted = true;
    if (!host::onLoopThread())
        ttyDriver().WakeLoop();
}

void showForm(Form* form)
{
    openTerminal();
    shownForms.erase(std::remove(shownForms.begin(), shownForms.end(), form), shownForms.end());
    shownForms.push_back(form);
    requestDrawing();
}

void hideForm(Form* form)
{
    auto at = std::find(shownForms.begin(), shownForms.end(), form);
    if (at == shownForms.end())
        return;
    shownForms.erase(at);
    requestDrawing();
}

void TtyDriver::LockNative()
{
    nativeMutex.lock();
}

void TtyDriver::UnlockNative()
{
    nativeMutex.unlock();
}

void TtyDriver::WakeLoop()
{
    initWake();
    char byte = 1;
    // A full pipe already holds a wake-up.
    ssize_t written = write(wakeWrite, &byte, 1);
    (void)written;
}

void TtyDriver::WaitForEvents()
{
    initWake();
    Terminal& terminal = Terminal::Get();
    keys.Tick(KeyQueue::Clock::now());
    handOnKeys();
    if (drawingWanted)
        draw();
    if (terminal.IsOpen() && windowsSettled())
        terminal.ForwardAnswers();
    pollfd fds[3] = {
        {wakeRead, POLLIN, 0},
        {Terminal::SignalFd(), POLLIN, 0},
        {terminal.IsOpen() ? terminal.InputFd() : -1, POLLIN, 0},
    };
    int ready;
    {
        host::NativeUnlock unlocked;
        ready = poll(fds, 3,
            soonest(
                keys.MillisecondsToWait(KeyQueue::Clock::now()), terminal.MillisecondsToWait()));
    }
    if (ready < 0)
        return;
    if (fds[0].revents)
        drainWake();
    if (fds[1].revents && terminal.ReadSignals() != Terminal::Signalled::Nothing) {
        if (terminal.IsOpen())
            clearok(curscr, TRUE);
        requestDrawing();
    }
    // A terminal that has gone reports POLLHUP or POLLERR, often with
    // POLLIN too, and then reads nothing, ever.
    if (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL))
        terminal.HungUp();
    if ((fds[2].revents & POLLIN) && !terminal.ReadInput())
        terminal.HungUp();
    terminal.Tick();
    Key key;
    while (terminal.Read(&key))
        keys.Add(key, KeyQueue::Clock::now());
    handOnKeys();
}

void TtyDriver::Flush()
{
    // The loop has ended: the terminal is left as it was found, and the
    // answers held back are written. Answers that cannot be written end the
    // run as they do in a window.
    if (int error = Terminal::Get().Close()) {
        fprintf(stderr, "knobwork: cannot write the answers: %s\n", strerror(error));
        fflush(stderr);
        _exit(1);
    }
}

void TtyDriver::InstallFatalHandler()
{
}

int TtyDriver::WarningCount()
{
    return 0;
}

void TtyDriver::OpenDisplay()
{
    openTerminal();
}

float TtyDriver::TextWidth(const char* text, int32 length, float)
{
    if (!text || length <= 0)
        return 0;
    return float(textColumns(text, size_t(length))) * kCellWidth;
}

void TtyDriver::FontMetrics(float, float* ascent, float* descent, float* leading)
{
    *ascent = 11;
    *descent = 3;
    *leading = 0;
}

const Decorations& TtyDriver::DecorationSizes()
{
    // "[ Label ]" takes two columns on each side of its label, "[x] Label"
    // four before it, "[Item v]" four around it; a field's label one blank.
    static const Decorations sizes{
        2 * kCellWidth,      // buttonPadding
        50,                  // minButtonWidth
        13,                  // checkMarkSize (its height)
        4 * kCellWidth - 13, // checkLabelGap: "[x] " with the mark
        5,                   // fieldPadding
        8,                   // menuItemPadding
        6,                   // menuBarMargin
        11,                  // menuArrowWidth
        kCellWidth,          // labelGap
    };
    return sizes;
}

Driver& ttyDriver()
{
    static TtyDriver driver;
    return driver;
}

} // namespace host::tty

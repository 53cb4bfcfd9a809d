// A pop-up of a field drawn over its whole form: a file browser or a month
// calendar. While one is open it takes every key (Escape closes it without
// reaching the window) and the form beneath shows but takes nothing. Used
// on the loop's thread, with the native lock held, as the form is.
#pragma once

#include "host/tty/Key.h"
#include "host/tty/Widget.h"

namespace host::tty {

class Canvas;

class Overlay {
public:
    Overlay() = default;
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Draws it on a canvas of the whole screen; anchor holds the screen
    // cells of the field that opened it.
    virtual void Draw(Canvas& screen, const Cells& anchor) = 0;
    // False once the key closed it.
    virtual bool TakeKey(const Key& key) = 0;
};

} // namespace host::tty

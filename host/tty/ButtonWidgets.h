// A push button, drawn "[ Label ]", that Enter, Space or a click presses;
// a check box, drawn "[x] Label", that Space or a click toggles; and a radio
// button, drawn "(*) Label", that Space or a click chooses, and on which the
// arrow keys choose a sibling instead of moving the focus. Both
// report to their control in the window's thread, as the X driver does: the
// button invokes it, the check box sets its value and then invokes it. The
// mark changes at once; toggles that come faster than the control answers
// count from the last value sent.
#pragma once

#include "host/tty/ControlWidget.h"

#include <string>

namespace host::tty {

class ButtonWidget : public ControlWidget {
public:
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    const char* KeyHint() const override { return "Enter press"; }

private:
    // The text drawn in the button's columns, and where it starts.
    std::string shown(int width) const;
};

class CheckWidget : public ControlWidget {
public:
    void SetValue(bool checked);

    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    const char* KeyHint() const override { return "Space toggle"; }

private:
    void toggle();
    bool fChecked = false;
};

class RadioWidget : public ControlWidget {
public:
    void SetValue(bool on);

    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    const char* KeyHint() const override { return "Up/Down choose"; }

private:
    void choose();
    bool fOn = false;
};

} // namespace host::tty

// A slider drawn as a bar, "[=====O-----]", over its columns (after its
// own label, when it has one). Left and Right move it by one, Page Up and
// Page Down by a tenth of the range, Home and End to the limits; a click
// puts it at the value under the click. It never moves by itself: each
// value goes to the control's SetValue in the window's thread, which then
// invokes it, and the bar shows what the control made of it. Keys that come
// faster than the control answers count from the last value sent.
#pragma once

#include "host/tty/ControlWidget.h"

namespace host::tty {

class SliderWidget : public ControlWidget {
public:
    void SetValue(int32 value);
    void SetLimits(int32 minValue, int32 maxValue);

    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    const char* KeyHint() const override { return "Left/Right change"; }

private:
    // The thumb's column within the bar's track of this many columns.
    int thumbAt(int track) const;
    // The bar's first column and width, within the widget's columns.
    int barStart() const;
    void report(int64_t value);

    int32 fValue = 0;
    int32 fMin = 0;
    int32 fMax = 0;
};

} // namespace host::tty

// The widgets that only show text: a string view's line, and a box, whose
// label stands on its first row and whose children are drawn inside it
// (the terminal draws no border).
#pragma once

#include "host/tty/Canvas.h"
#include "host/tty/Widget.h"

#include <string>

namespace host::tty {

class LabelWidget : public Widget {
public:
    void SetText(const char* text);
    void SetAlignment(Align align);

    bool Shows() const override { return true; }
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;

private:
    std::string fText;
    Align fAlign = Align::Left;
};

class BoxWidget : public Widget {
public:
    void SetLabel(const char* label);

    bool TakesChildren() const override { return true; }
    bool Shows() const override { return !fLabel.empty(); }
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;

private:
    std::string fLabel;
};

} // namespace host::tty

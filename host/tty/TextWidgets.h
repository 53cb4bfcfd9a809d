// The widgets that only show text: a string view's line, and a box, whose
// label stands on its first row and whose children are drawn inside it
// (the terminal draws no border).
#pragma once

#include "host/tty/Canvas.h"
#include "host/tty/LabelledWidget.h"

namespace host::tty {

// A string view's text is its label.
class LabelWidget : public LabelledWidget {
public:
    void SetAlignment(Align align);

    bool Shows() const override { return true; }
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;

private:
    Align fAlign = Align::Left;
};

class BoxWidget : public LabelledWidget {
public:
    bool TakesChildren() const override { return true; }
    bool Shows() const override { return !fLabel.empty(); }
    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
};

} // namespace host::tty

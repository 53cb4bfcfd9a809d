// A widget that shows a line of text as a label (a control's, a box's, a
// string view's text): it keeps the text and draws it in the look of a
// label, or of a disabled widget while it is disabled.
#pragma once

#include "host/tty/Terminal.h"
#include "host/tty/Widget.h"

#include <string>

namespace host::tty {

class LabelledWidget : public Widget {
public:
    void SetLabel(const char* label);

protected:
    Look LabelLook() const { return Enabled() ? Look::Label : Look::Disabled; }

    std::string fLabel;
};

} // namespace host::tty

/*
 * Keeps its own copy of the label, reading null as empty.
 */
#include "host/tty/LabelledWidget.h"

namespace host::tty {

void LabelledWidget::SetLabel(const char* label)
{
    fLabel = label ? label : "";
    Changed();
}

} // namespace host::tty

#include "host/tty/TextWidgets.h"

namespace host::tty {

void LabelWidget::SetText(const char* text)
{
    fText = text ? text : "";
    Changed();
}

void LabelWidget::SetAlignment(Align align)
{
    fAlign = align;
    Changed();
}

void LabelWidget::Draw(Canvas& canvas, const Cells& cells, bool)
{
    canvas.Text(cells.rows.first, cells.columns.first, cells.columns.count, fText,
        Enabled() ? Look::Label : Look::Disabled, fAlign);
}

void BoxWidget::SetLabel(const char* label)
{
    fLabel = label ? label : "";
    Changed();
}

void BoxWidget::Draw(Canvas& canvas, const Cells& cells, bool)
{
    canvas.Text(cells.rows.first, cells.columns.first, cells.columns.count, fLabel,
        Enabled() ? Look::Label : Look::Disabled);
}

} // namespace host::tty

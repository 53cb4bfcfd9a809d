/*
 * Both widgets draw their label on the first row of their cells and ignore the focus argument; a
 * new alignment is reported through Changed.
 */
#include "host/tty/TextWidgets.h"

namespace host::tty {

void LabelWidget::SetAlignment(Align align)
{
    fAlign = align;
    Changed();
}

void LabelWidget::Draw(Canvas& canvas, const Cells& cells, bool)
{
    canvas.Text(
        cells.rows.first, cells.columns.first, cells.columns.count, fLabel, LabelLook(), fAlign);
}

void BoxWidget::Draw(Canvas& canvas, const Cells& cells, bool)
{
    canvas.Text(cells.rows.first, cells.columns.first, cells.columns.count, fLabel, LabelLook());
}

} // namespace host::tty

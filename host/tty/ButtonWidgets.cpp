#include "host/tty/ButtonWidgets.h"

#include "host/interface/CheckBox.h"
#include "host/tty/Canvas.h"
#include "host/tty/TextCells.h"

#include <algorithm>

namespace host::tty {

void ButtonWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    Look look = !Enabled() ? Look::Disabled : focused ? Look::ButtonFocus : Look::Button;
    int width = cells.columns.count;
    int label = textColumns(fLabel);
    std::string shown = fLabel;
    if (width >= label + 4)
        shown = "[ " + fLabel + " ]";
    else if (width >= label + 2)
        shown = "[" + fLabel + "]";
    canvas.Text(cells.rows.first, cells.columns.first, width, shown, look, Align::Centre);
}

bool ButtonWidget::TakeKey(const Key& key)
{
    if (key.kind != Key::Enter && !key.IsSpace())
        return false;
    InvokeControl();
    return true;
}

void ButtonWidget::Click(const Cells&, int, int, float, float)
{
    InvokeControl();
}

void CheckWidget::SetValue(bool checked)
{
    fChecked = checked;
    Changed();
}

void CheckWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    int row = cells.rows.first;
    int column = cells.columns.first;
    Look mark = !Enabled() ? Look::Disabled : focused ? Look::MarkFocus : Look::Mark;
    canvas.Text(row, column, std::min(3, cells.columns.count), fChecked ? "[x]" : "[ ]", mark);
    canvas.Text(row, column + 4, cells.columns.count - 4, fLabel, LabelLook());
}

bool CheckWidget::TakeKey(const Key& key)
{
    if (!key.IsSpace())
        return false;
    toggle();
    return true;
}

void CheckWidget::Click(const Cells&, int, int, float, float)
{
    toggle();
}

void CheckWidget::toggle()
{
    fChecked = Latest(fChecked ? B_CONTROL_ON : B_CONTROL_OFF) == B_CONTROL_OFF;
    Changed();
    Send(fChecked ? B_CONTROL_ON : B_CONTROL_OFF, [](BView* view, int32 value) {
        auto* box = static_cast<BCheckBox*>(view);
        box->SetValue(value);
        box->Invoke();
    });
}

} // namespace host::tty

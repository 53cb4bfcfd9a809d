#include "host/tty/FieldWidget.h"

#include "host/support/OneLine.h"
#include "host/tty/Canvas.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <cmath>

namespace host::tty {

namespace {

// The text part keeps this many columns however long the label.
constexpr int kLeastText = 2;

} // namespace

void FieldWidget::SetText(const char* text)
{
    fLine.SetText(text ? text : "");
    Changed();
}

void FieldWidget::SetDivider(float divider)
{
    fDivider = std::isnan(divider) ? 0 : divider;
    Changed();
}

void FieldWidget::HideTyping(bool hide)
{
    fLine.Mask(hide);
    Changed();
}

int FieldWidget::textStart(const Cells& cells) const
{
    int start = columnOf(float(Placed().x) + fDivider) - cells.columns.first;
    if (!fLabel.empty())
        start = std::max(start, textColumns(fLabel) + 1);
    return std::clamp(start, 0, std::max(0, cells.columns.count - kLeastText));
}

int FieldWidget::textWidth(const Cells& cells) const
{
    int width = cells.columns.count - textStart(cells);
    return width > kLeastText + 1 ? width - 1 : width;
}

void FieldWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    int row = cells.rows.first;
    int start = textStart(cells);
    canvas.Text(row, cells.columns.first, start, fLabel, LabelLook());
    int width = textWidth(cells);
    fLine.Fit(width);
    Look look = !Enabled() ? Look::Disabled : focused ? Look::FieldFocus : Look::Field;
    // Without colours an empty stretch of the field shows as a line.
    wchar_t pad = canvas.Colours() ? L' ' : L'_';
    canvas.Text(
        row, cells.columns.first + start, width, fLine.Visible(width), look, Align::Left, pad);
}

bool FieldWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    *row = cells.rows.first;
    *column = cells.columns.first + textStart(cells) + fLine.CaretColumn() - fLine.Scroll();
    return true;
}

bool FieldWidget::TakeKey(const Key& key)
{
    switch (key.kind) {
        case Key::Text:
            // What the user brings in stays one line, as in every driver.
            fLine.Insert(host::oneLine(key.text.data(), key.text.size()));
            break;
        case Key::Backspace:
            fLine.Backspace();
            break;
        case Key::Delete:
            fLine.Delete();
            break;
        case Key::Left:
            fLine.Left();
            break;
        case Key::Right:
            fLine.Right();
            break;
        case Key::Home:
            fLine.Home();
            break;
        case Key::End:
            fLine.End();
            break;
        case Key::Enter:
            InvokeControl();
            return false;
        default:
            return false;
    }
    Changed();
    return true;
}

void FieldWidget::Click(const Cells& cells, int, int column, float, float)
{
    int start = textStart(cells);
    if (column >= start)
        fLine.PlaceCaretAt(fLine.Scroll() + column - start);
    Changed();
}

} // namespace host::tty

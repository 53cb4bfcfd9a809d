#include "host/tty/ButtonWidgets.h"

#include "host/interface/CheckBox.h"
#include "host/interface/RadioButton.h"
#include "host/interface/Window.h"
#include "host/tty/Canvas.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <vector>

namespace host::tty {

std::string ButtonWidget::shown(int width) const
{
    int label = textColumns(fLabel);
    if (width >= label + 4)
        return "[ " + fLabel + " ]";
    if (width >= label + 2)
        return "[" + fLabel + "]";
    return fLabel;
}

void ButtonWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    Look look = !Enabled() ? Look::Disabled : focused ? Look::ButtonFocus : Look::Button;
    int width = cells.columns.count;
    canvas.Text(cells.rows.first, cells.columns.first, width, shown(width), look, Align::Centre);
}

bool ButtonWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    // On the label's first letter, inside the brackets.
    int width = cells.columns.count;
    std::string text = shown(width);
    int total = textColumns(text);
    int start = total < width ? (width - total) / 2 : 0;
    int bracket = text.size() > fLabel.size() ? int(text.size() - fLabel.size()) / 2 : 0;
    *row = cells.rows.first;
    *column = cells.columns.first + std::min(start + bracket, std::max(0, width - 1));
    return true;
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

namespace {

// A mark of three cells, a blank and the label.
void drawMarked(Canvas& canvas, const Cells& cells, const char* shown, Look mark,
    const std::string& label, Look look)
{
    int row = cells.rows.first;
    int column = cells.columns.first;
    canvas.Text(row, column, std::min(3, cells.columns.count), shown, mark);
    canvas.Text(row, column + 4, cells.columns.count - 4, label, look);
}

Look markLook(bool enabled, bool focused)
{
    return !enabled ? Look::Disabled : focused ? Look::MarkFocus : Look::Mark;
}

} // namespace

void CheckWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    drawMarked(
        canvas, cells, fChecked ? "[x]" : "[ ]", markLook(Enabled(), focused), fLabel, LabelLook());
}

namespace {

// The cursor of a check box or a radio button: on its mark, between the
// brackets or the parentheses.
bool onMark(const Cells& cells, int* row, int* column)
{
    *row = cells.rows.first;
    *column = cells.columns.first + std::min(1, std::max(0, cells.columns.count - 1));
    return true;
}

} // namespace

bool CheckWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    return onMark(cells, row, column);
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
    // Flips the last value sent while the control has yet to take it, else the mark. If on is
    // still on its way and SetValue(false) comes in between, the next toggle sends off.
    fChecked = Latest(fChecked ? B_CONTROL_ON : B_CONTROL_OFF) == B_CONTROL_OFF;
    Changed();
    Send(fChecked ? B_CONTROL_ON : B_CONTROL_OFF, [](BView* view, int32 value) {
        auto* box = static_cast<BCheckBox*>(view);
        box->SetValue(value);
        box->Invoke();
    });
}

void RadioWidget::SetValue(bool on)
{
    fOn = on;
    Changed();
}

void RadioWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    drawMarked(
        canvas, cells, fOn ? "(*)" : "( )", markLook(Enabled(), focused), fLabel, LabelLook());
}

bool RadioWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    return onMark(cells, row, column);
}

// An arrow turns on the sibling before or after this one, which has the
// focus, and the focus goes with it at once, as in the X driver.
bool RadioWidget::TakeKey(const Key& key)
{
    if (key.IsSpace()) {
        choose();
        return true;
    }
    int step = key.kind == Key::Down || key.kind == Key::Right ? 1
        : key.kind == Key::Up || key.kind == Key::Left         ? -1
                                                               : 0;
    if (step == 0 || Parent() == nullptr)
        return false;
    std::vector<RadioWidget*> radios;
    int self = 0;
    for (Widget* child : Parent()->Children()) {
        auto* radio = dynamic_cast<RadioWidget*>(child);
        if (radio == nullptr)
            continue;
        if (radio == this)
            self = int(radios.size());
        radios.push_back(radio);
    }
    const int count = int(radios.size());
    RadioWidget* next = radios[size_t(((self + step) % count + count) % count)];
    next->Focus(true);
    next->choose();
    return true;
}

void RadioWidget::Click(const Cells&, int, int, float, float)
{
    choose();
    Focus(true);
}

// On at once, its siblings off, then chosen in the window's thread.
void RadioWidget::choose()
{
    if (Parent() != nullptr) {
        for (Widget* child : Parent()->Children()) {
            if (auto* radio = dynamic_cast<RadioWidget*>(child)) {
                radio->fOn = radio == this;
                // As the button will: Tab stops at the one that is on, and
                // the focus stays on it until then.
                radio->SetNavigable(radio == this);
            }
        }
    }
    fOn = true;
    Changed();
    BView* view = View();
    if (view != nullptr)
        host::runInView(view, [view] { static_cast<BRadioButton*>(view)->Choose(); });
}

} // namespace host::tty

/*
 * Runs a one-line field with a label, whose text may also be a number with stepping marks or have
 * a button that opens a calendar or a file browser. The text being edited lives in fLine; for a
 * number, fNumber keeps the last value accepted, and typing reaches it only when Number reads the
 * line. Draw, CaretCell and Click take their columns from the same helpers, textStart above all,
 * so a change to the layout belongs there. The focus is either on the text or on the button, as
 * fOnButton tells, and keys and caret follow it.
 */
#include "host/tty/FieldWidget.h"

#include "host/support/OneLine.h"
#include "host/tty/CalendarPopup.h"
#include "host/tty/Canvas.h"
#include "host/tty/FileBrowser.h"
#include "host/tty/Form.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <cmath>

namespace host::tty {

namespace {

// The text part keeps this many columns however long the label.
constexpr int kLeastText = 2;
// The chooser's button, "[…]", and a blank before it.
const char* const kButton = "[\xe2\x80\xa6]";
constexpr int kButtonColumns = 4;

} // namespace

void FieldWidget::SetText(const char* text)
{
    fLine.SetText(text ? text : "");
    Changed();
}

void FieldWidget::SetDivider(float divider)
{
    // A NaN would spread through the sum in textStart, so it counts as a divider at the left edge.
    fDivider = std::isnan(divider) ? 0 : divider;
    Changed();
}

// Turns the field into a number for good: the number held so far is fitted to the new range and
// takes the place of the text.
void FieldWidget::TakeNumbers(const NumberRange& range)
{
    fIsNumber = true;
    fRange = range;
    showNumber(fRange.Fit(fNumber));
}

void FieldWidget::SetNumber(double value)
{
    showNumber(fRange.Fit(value));
}

// Reading also tidies the field: text that the range cannot read is replaced by the last accepted
// number, and readable text is rewritten in the range's format.
double FieldWidget::Number()
{
    double typed = 0;
    if (fRange.Read(fLine.Text(), &typed))
        fNumber = typed;
    showNumber(fNumber);
    return fNumber;
}

void FieldWidget::showNumber(double value)
{
    fNumber = value;
    std::string shown = fRange.Format(value);
    // When the line already reads this way it is left alone, and Changed is not called.
    if (shown != fLine.Text()) {
        fLine.SetText(shown);
        Changed();
    }
}

// Starts from Number, not fNumber, so that digits typed since the last reading count.
void FieldWidget::step(int steps)
{
    showNumber(fRange.Stepped(Number(), steps));
}

// "[- " before the text and " +]" after it.
constexpr int kNumberMarks = 3;

int FieldWidget::editWidth(const Cells& cells) const
{
    int width = textWidth(cells);
    // A text part of 15 columns leaves 9 between the two marks; the result never falls below 1.
    return fIsNumber ? std::max(1, width - 2 * kNumberMarks) : width;
}

void FieldWidget::HideTyping(bool hide)
{
    fLine.Mask(hide);
    Changed();
}

// The text starts, counted from the widget's first column, at the divider or one blank past the
// label, whichever is further right. With the widget at x 16 in column 2 and a divider of 80, that
// is column 12 less 2, so 10; a label of 12 columns pushes it to 13. The clamp then keeps
// kLeastText columns for the text where the widget has that many.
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
    if (hasButton())
        width = std::max(kLeastText, width - kButtonColumns);
    // One column is kept free after the text for the ">" marker, unless that would leave fewer
    // than three. With 30 columns, a start of 10 and a button, 20 less 4 less 1 gives 15.
    return width > kLeastText + 1 ? width - 1 : width;
}

void FieldWidget::SetChooser(const host::FieldChooser& chooser)
{
    fChooser = chooser;
    // The focus returns to the text, since the new chooser may not bring a button.
    fOnButton = false;
    Changed();
}

// Moves the focus between text and button, forwards for a positive step. False means there is no
// button or the focus is already at that end, so the step has to leave the widget.
bool FieldWidget::StepWithin(int step)
{
    if (!hasButton() || fOnButton == (step > 0))
        return false;
    fOnButton = step > 0;
    return true;
}

void FieldWidget::EnteredBy(int step)
{
    // Coming in backwards lands on the button, the last stop; any other way lands on the text.
    fOnButton = hasButton() && step < 0;
}

void FieldWidget::openChooser()
{
    Form* form = FormOf();
    if (!form)
        return;
    // The pop-up goes with this widget (Form::Forget), so it may call back
    // into it.
    auto pick = [this](const std::string& text) {
        // A pick fills the line, puts the caret at its end and returns the focus to the text.
        // InvokeControl is not called here; Enter on the text does that.
        fLine.SetText(text);
        fLine.End();
        fOnButton = false;
        Changed();
    };
    if (fChooser.kind == host::FieldChooser::Date)
        form->OpenOverlay(this, std::make_unique<CalendarPopup>(fLine.Text(), pick));
    else
        form->OpenOverlay(this, std::make_unique<FileBrowser>(fChooser, fLine.Text(), pick));
}

void FieldWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    int row = cells.rows.first;
    int start = textStart(cells);
    canvas.Text(row, cells.columns.first, start, fLabel, LabelLook());
    int width = editWidth(cells);
    // Fit, Visible and MoreAfter must be given the same width, or text, scroll position and
    // markers would disagree.
    fLine.Fit(width);
    Look look = !Enabled() ? Look::Disabled : focused ? Look::FieldFocus : Look::Field;
    // Without colours an empty stretch of the field shows as a line.
    wchar_t pad = canvas.Colours() ? L' ' : L'_';
    int left = cells.columns.first + start;
    if (fIsNumber) {
        Look marks = !Enabled() ? Look::Disabled : focused ? Look::MarkFocus : Look::Mark;
        canvas.Text(row, left, kNumberMarks, "[- ", marks);
        canvas.Text(row, left + kNumberMarks + width, kNumberMarks, " +]", marks);
        left += kNumberMarks;
    }
    // While the button has the focus, the text is drawn as if unfocused, so only one of the two
    // stands out.
    Look textLook = focused && fOnButton ? (Enabled() ? Look::Field : look) : look;
    canvas.Text(row, left, width, fLine.Visible(width), textLook, Align::Left, pad);
    // Markers beside a text where it goes on past either edge: in the blank
    // after the label and in the column after the field (a number has its
    // own marks there).
    if (!fIsNumber && fLine.Scroll() > 0 && start > 0)
        canvas.Text(row, left - 1, 1, "<", Look::Mark);
    // A very narrow field has no column kept free after its text, so the marker is drawn only
    // where one is left.
    if (!fIsNumber && fLine.MoreAfter(width) && start + width < cells.columns.count)
        canvas.Text(row, left + width, 1, ">", Look::Mark);
    if (hasButton()) {
        Look button = !Enabled()   ? Look::Disabled
            : focused && fOnButton ? Look::ButtonFocus
                                   : Look::Button;
        int column = left + width + 1;
        canvas.Text(row, column, std::max(0, cells.columns.end() - column), kButton, button);
    }
}

bool FieldWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    // The button has no caret; false tells the caller that no cell was set.
    if (fOnButton)
        return false;
    *row = cells.rows.first;
    *column = cells.columns.first + textStart(cells) + (fIsNumber ? kNumberMarks : 0)
        + fLine.CaretColumn() - fLine.Scroll();
    return true;
}

bool FieldWidget::TakeKey(const Key& key)
{
    if (fOnButton) {
        if (key.kind == Key::Enter || key.IsSpace()) {
            openChooser();
            return true;
        }
        // The button leaves other keys to the caller, so typing never changes the text while the
        // focus is on it.
        return false;
    }
    switch (key.kind) {
        case Key::Text:
            if (fIsNumber) {
                // A number takes what can make one, and nothing else.
                std::string typed;
                // The test is made character by character, so a half-typed number may stand in the
                // line until Number reads it.
                for (char c : key.text)
                    if (fRange.Takes(c))
                        typed += c;
                fLine.Insert(typed);
                break;
            }
            // What the user brings in stays one line, as in every driver.
            fLine.Insert(host::oneLine(key.text.data(), key.text.size()));
            break;
        case Key::Up:
        case Key::Down:
            // In a plain text field the vertical arrows are left to the caller.
            if (!fIsNumber)
                return false;
            step(key.kind == Key::Up ? 1 : -1);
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
        case Key::WordLeft:
            fLine.WordLeft();
            break;
        case Key::WordRight:
            fLine.WordRight();
            break;
        case Key::KillToStart:
            fLine.KillToStart();
            break;
        case Key::KillToEnd:
            fLine.KillToEnd();
            break;
        case Key::KillWordBefore:
            fLine.KillWordBefore();
            break;
        case Key::Enter:
            InvokeControl();
            // The control is invoked, yet the key counts as not taken, so the caller may still act
            // on Enter.
            return false;
        default:
            return false;
    }
    Changed();
    return true;
}

// The column counts from the widget's first one, as textStart does. For a number starting at 10
// with 9 columns between the marks, 10 to 12 step down, 13 to 21 edit and 22 onwards step up.
void FieldWidget::Click(const Cells& cells, int, int column, float, float)
{
    int start = textStart(cells);
    if (fIsNumber && column >= start) {
        // The - and + of the marks step; the text between them edits.
        int width = editWidth(cells);
        if (column < start + kNumberMarks) {
            step(-1);
            return;
        }
        if (column >= start + kNumberMarks + width) {
            step(1);
            return;
        }
        start += kNumberMarks;
    }
    int width = textWidth(cells);
    // The column right after the text is the marker's, so the button begins one further on.
    fOnButton = hasButton() && column > start + width;
    if (fOnButton)
        openChooser();
    else if (column >= start)
        fLine.PlaceCaretAt(fLine.Scroll() + column - start);
    Changed();
}

} // namespace host::tty

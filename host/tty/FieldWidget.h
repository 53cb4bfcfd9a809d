// A text field: the label left of the divider and the editable text right
// of it, or stars in its place for a hidden text. The field edits as the user types (left, right, Home, End,
// Backspace, Delete, UTF-8 text, pasted text), keeps the caret in view and
// shows the terminal's cursor there while it has the focus. Enter invokes
// the control and is left to the form, which presses the default button.
//
// A field with a chooser (host/driver/ControlPeers.h) ends with a button
// "[…]", the next stop of Tab after the text, that Enter, Space or a click
// opens: a file browser or a calendar over the form (FileBrowser,
// CalendarPopup), whose pick replaces the text.
//
// A label wider than the part left of the divider moves the divider right
// as far as the field allows, so that a label is never cut where the text
// part can give room.
#pragma once

#include "host/driver/NumberRange.h"
#include "host/driver/ControlPeers.h"
#include "host/tty/LineEditor.h"
#include "host/tty/ControlWidget.h"

#include <string>

namespace host::tty {

class FieldWidget : public ControlWidget {
public:
    void SetText(const char* text);
    std::string Text() const { return fLine.Text(); }
    void SetDivider(float divider);
    float Divider() const { return fDivider; }
    // A number's field, drawn "[- 12 +]": typing takes only what the range
    // takes, Up and Down (or a click on - or +) step, and each read of the
    // number takes in what has been typed and shows it by the range's rule.
    void TakeNumbers(const NumberRange& range);
    void SetNumber(double value);
    double Number();

    // A hidden text shows one star per character. A terminal's own
    // selection can only take what the screen shows, so that is all it
    // takes to keep the text in the field.
    void HideTyping(bool hide);
    void SetChooser(const host::FieldChooser& chooser);

    void Draw(Canvas& canvas, const Cells& cells, bool focused) override;
    bool TakeKey(const Key& key) override;
    void Click(const Cells& cells, int row, int column, float x, float y) override;
    bool CaretCell(const Cells& cells, int* row, int* column) const override;
    bool StepWithin(int step) override;
    void EnteredBy(int step) override;

private:
    bool hasButton() const { return fChooser.kind != host::FieldChooser::NoChooser; }
    void openChooser();

    // The first column of the text part, within the widget's columns, and
    // its width: all the columns after it but one, which keeps the field
    // apart from a control right of it.
    int textStart(const Cells& cells) const;
    int textWidth(const Cells& cells) const;

    // The columns the text itself takes: the text part's, less a number's
    // marks and buttons.
    int editWidth(const Cells& cells) const;
    void showNumber(double value);
    void step(int steps);

    LineEditor fLine;
    float fDivider = 0;
    bool fIsNumber = false;
    NumberRange fRange;
    double fNumber = 0;
    host::FieldChooser fChooser;
    bool fOnButton = false; // the focus is on the button, not the text
};

} // namespace host::tty

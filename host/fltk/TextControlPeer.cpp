// The text control's peer: a group that draws the label left of the
// divider and holds an FLTK input right of it. Enter invokes the
// BTextControl in the window's thread. The input's own editing (typing,
// pasting, dropped text) is FLTK's, except that what the user brings in is
// made one line first; the text is read straight from it, and drawn through
// the text path (ShapedInput).
//
// A field with a chooser ends with a "…" button, in the Tab order after
// the input, that opens a file chooser or a calendar (FieldChoosers.h);
// what the user picks replaces the input's text.
#include "host/fltk/FltkDriver.h"

#include "host/driver/NumberRange.h"
#include "host/fltk/Density.h"
#include "host/fltk/FieldChoosers.h"
#include "host/fltk/FieldMenu.h"
#include "host/fltk/PushButton.h"
#include "host/fltk/Look.h"
#include "host/support/OneLine.h"
#include "host/fltk/PeerSupport.h"
#include "host/fltk/PlacedGroup.h"
#include "host/fltk/ShapedInput.h"
#include "host/interface/TextControl.h"

#include <FL/Fl.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/fl_draw.H>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace host {

namespace {

// FLTK's input takes line breaks and tabs from the user: Ctrl+J, Ctrl+L,
// Ctrl+M, Ctrl+I, the Linefeed and keypad Tab keys, and any pasted or
// dropped text (which all arrive as FL_PASTE). Those pass through oneLine;
// text set by the program does not, and keeps its bytes.
//
// The input is drawn in the look's style: its frame shows the focus. Enter
// invokes the control and is then left to the window, which presses its
// default button.
//
// A hidden text is FLTK's secret input, drawn as bullets, and kept in the
// field: FLTK would still hand an empty text to a copy, which would take
// the selection or the clipboard from the program that holds it, so the
// keys that copy or cut do nothing here and a selection made with the mouse
// is not offered as PRIMARY. Nothing is dropped in; pasting in stays.
class OneLineInput : public ShapedInput {
public:
    OneLineInput() : ShapedInput(0, 0, 1, 1) { box(Fl_Boxtype(fieldBoxType())); }

    // A number's field: only what the range takes is typed, and Up and
    // Down step the number.
    void TakeNumbers(const NumberRange* range, std::function<void(int)> step)
    {
        fRange = range;
        fStep = std::move(step);
    }

    void HideTyping(bool hide)
    {
        input_type(hide ? FL_SECRET_INPUT : FL_NORMAL_INPUT);
        redraw();
    }

    int handle(int event) override
    {
        if (fRange && event == FL_KEYBOARD && takenAsNumber())
            return 1;
        if (input_type() == FL_SECRET_INPUT && keepsSecret(event))
            return event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_RELEASE ? 0 : 1;
        // The frame changes with the focus, not only the caret.
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            redraw();
        // The field's menu: at the pointer for the right button, below the
        // field's start for the Menu key (or Shift+F10).
        if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
            if (Fl::focus() != this)
                take_focus();
            openFieldMenu(this, Fl::event_x(), Fl::event_y());
            return 1;
        }
        if (event == FL_KEYBOARD && opensMenu()) {
            openFieldMenu(this, x(), y() + h());
            return 1;
        }
        if (event == FL_KEYBOARD
            && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            do_callback();
            return 0;
        }
        if (event == FL_PASTE && Fl::event_text()
            && (!Fl::event_clipboard_type()
                || Fl::event_clipboard_type() == Fl::clipboard_plain_text))
            return pasteOneLine();
        if (event == FL_KEYBOARD && typesWhitespaceControl()) {
            // A tab is left out; a line break is typed as one blank.
            const char key = Fl::event_text()[0];
            if (key != '\t' && !readonly())
                replace(position(), mark(), " ", 1);
            return 1;
        }
        return ShapedInput::handle(event);
    }

protected:
    void draw() override
    {
        Fl_Boxtype frame = box();
        if (damage() & FL_DAMAGE_ALL) {
            PartState state;
            state.enabled = active_r() != 0;
            state.focused = Fl::focus() == this;
            drawField(x(), y(), w(), h(), state);
        }
        drawText(x() + Fl::box_dx(frame), y() + Fl::box_dy(frame), w() - Fl::box_dw(frame),
            h() - Fl::box_dh(frame));
    }

private:
    // A key the number field handles itself: Up and Down step, and a
    // character that makes no number is not typed.
    bool takenAsNumber()
    {
        const int key = Fl::event_key();
        if (key == FL_Up || key == FL_Down) {
            fStep(key == FL_Up ? 1 : -1);
            return true;
        }
        if (Fl::event_state(FL_CTRL | FL_ALT | FL_META) || Fl::event_length() != 1)
            return false;
        const char c = Fl::event_text()[0];
        return c >= ' ' && c != 0x7f && !fRange->Takes(c);
    }

    // Whether a hidden text's field takes the event itself, doing nothing
    // with it: a drag offering something to drop, the keys that copy or cut,
    // and the release of a button that made a selection (FLTK's paste with
    // the middle button is left to it).
    const NumberRange* fRange = nullptr;
    std::function<void(int)> fStep;

    bool keepsSecret(int event) const
    {
        switch (event) {
            case FL_DND_ENTER:
            case FL_DND_DRAG:
            case FL_DND_RELEASE:
                return true;
            case FL_RELEASE:
                return Fl::event_button() != FL_MIDDLE_MOUSE;
            case FL_KEYBOARD:
            case FL_SHORTCUT: {
                const int key = Fl::event_key();
                const bool ctrl = Fl::event_state(FL_CTRL) != 0;
                const bool shift = Fl::event_state(FL_SHIFT) != 0;
                return (ctrl && (key == 'c' || key == 'x' || key == FL_Insert))
                    || (shift && key == FL_Delete && position() != mark());
            }
            default:
                return false;
        }
    }

    static bool opensMenu()
    {
        const int key = Fl::event_key();
        const int modifiers = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
        return (key == FL_Menu && modifiers == 0) || (key == FL_F + 10 && modifiers == FL_SHIFT);
    }

    // A key whose text FLTK would insert as a tab or a line break. Tab,
    // Enter and the keypad's Enter keep their own meaning (focus, invoke).
    static bool typesWhitespaceControl()
    {
        if (Fl::event_length() != 1)
            return false;
        const char c = Fl::event_text()[0];
        if (c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            return false;
        const int key = Fl::event_key();
        return key != FL_Tab && key != FL_Enter && key != FL_KP_Enter && key != XK_ISO_Left_Tab;
    }

    // FLTK's own paste (selection replaced, readonly refused, trailing
    // blanks of a single line trimmed) on the text made one line.
    int pasteOneLine()
    {
        std::string line = oneLine(Fl::event_text(), size_t(std::max(0, Fl::event_length())));
        char* text = Fl::e_text;
        int length = Fl::e_length;
        Fl::e_text = &line[0];
        Fl::e_length = int(line.size());
        int handled = ShapedInput::handle(FL_PASTE);
        Fl::e_text = text;
        Fl::e_length = length;
        return handled;
    }
};

// A button of a number field: a small push button showing "-" or "+",
// repeating while it is held.
class StepButton : public Fl_Repeat_Button {
public:
    StepButton(const char* sign) : Fl_Repeat_Button(0, 0, 1, 1), fSign(sign)
    {
        clear_visible_focus();
    }

protected:
    void draw() override
    {
        PartState state;
        state.enabled = active_r() != 0;
        state.pressed = value() != 0;
        drawButton(x(), y(), w(), h(), state);
        fl_font(labelfont(), labelsize());
        fl_color(buttonTextColour(state));
        drawRawText(fSign, x(), y(), w(), h(), FL_ALIGN_CENTER);
    }

private:
    const char* fSign;
};

class FieldGroup : public PlacedGroup {
public:
    FieldGroup()
    {
        box(FL_FLAT_BOX);
        fInput = new OneLineInput;
        fBrowse = new PushButton(0, 0, 1, 1);
        fBrowse->copy_label("\xe2\x80\xa6");
        fBrowse->callback(browse, this);
        fBrowse->hide();
        end();
    }

    void SetChooser(const FieldChooser& chooser)
    {
        fChooser = chooser;
        if (chooser.kind == FieldChooser::NoChooser)
            fBrowse->hide();
        else
            fBrowse->show();
        layout();
        damage(FL_DAMAGE_ALL);
    }
    Fl_Widget* Browse() const { return fBrowse; }

    OneLineInput* Input() const { return fInput; }

    // The "-" and "+" buttons right of the input, each as wide as the
    // field is high; a press steps by -1 or +1.
    void AddStepButtons(std::function<void(int)> step)
    {
        fStep = std::move(step);
        begin();
        fMinus = new StepButton("-");
        fPlus = new StepButton("+");
        end();
        for (StepButton* button : {fMinus, fPlus}) {
            button->labelfont(labelfont());
            button->labelsize(labelsize());
            button->callback(stepped, this);
        }
        layout();
    }

    void SetLabelText(const char* label)
    {
        fLabel.Set(label);
        damage(FL_DAMAGE_ALL);
    }

    void SetDivider(float divider)
    {
        fDivider = divider;
        layout();
        damage(FL_DAMAGE_ALL);
    }
    float Divider() const { return fDivider; }
    const char* LabelText() const { return fLabel.Text(); }

    // The input follows the divider, not FLTK's proportions.
    void resize(int x, int y, int w, int h) override
    {
        PlacedGroup::resize(x, y, w, h);
        layout();
    }

protected:
    void draw() override
    {
        Fl_Group::draw();
        if ((damage() & ~FL_DAMAGE_CHILD) && fLabel.IsSet()) {
            int labelWidth = std::clamp(int(std::floor(fDivider * displayScale())), 0, w());
            fl_font(labelfont(), labelsize());
            fl_color(textColour(active_r() != 0));
            drawRawText(fLabel.Text(), x() + scaled(2), y(), std::max(0, labelWidth - scaled(4)),
                h(), Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_CLIP));
        }
    }

private:
    void layout()
    {
        int divider = std::clamp(scaled(fDivider), 0, std::max(0, w() - 1));
        int buttons = fMinus ? std::min(2 * h(), std::max(0, w() - divider - 1)) : 0;
        int button
            = fChooser.kind == FieldChooser::NoChooser ? 0 : std::min(h() + scaled(4), w() / 3);
        int gap = button > 0 ? scaled(2) : 0;
        fInput->resize(
            x() + divider, y(), std::max(1, w() - divider - buttons - button - gap), h());
        fBrowse->resize(x() + w() - button, y(), std::max(1, button), h());
        if (fMinus) {
            int left = x() + w() - buttons;
            fMinus->resize(left, y(), buttons / 2, h());
            fPlus->resize(left + buttons / 2, y(), buttons - buttons / 2, h());
        }
    }

    static void stepped(Fl_Widget* button, void* data)
    {
        auto* group = static_cast<FieldGroup*>(data);
        group->fStep(button == group->fPlus ? 1 : -1);
    }

    // On the loop's thread, under the lock; the chooser's own loop runs
    // until the user has picked or left.
    static void browse(Fl_Widget*, void* data)
    {
        auto* group = static_cast<FieldGroup*>(data);
        std::string text(
            group->fInput->value() ? group->fInput->value() : "", size_t(group->fInput->size()));
        FieldPick pick = [group](const std::string& picked) {
            group->fInput->value(picked.c_str());
            group->fInput->position(group->fInput->size());
            group->fInput->take_focus();
            group->redraw();
        };
        // A press while a chooser runs does not stack another: it comes
        // once the chooser has closed, as the events that followed the
        // closing key are handled in the same turn of its loop.
        if (group->fChoosing) {
            group->fPressedAgain = true;
            return;
        }
        group->fChoosing = true;
        do {
            group->fPressedAgain = false;
            if (group->fChooser.kind == FieldChooser::Date)
                chooseDate(group, text, pick);
            else
                chooseFile(group->fChooser, text, pick);
            text.assign(group->fInput->value() ? group->fInput->value() : "",
                size_t(group->fInput->size()));
        } while (group->fPressedAgain);
        group->fChoosing = false;
    }

    OneLineInput* fInput;
    StepButton* fMinus = nullptr;
    StepButton* fPlus = nullptr;
    std::function<void(int)> fStep;
    PushButton* fBrowse;
    FieldChooser fChooser;
    bool fChoosing = false;
    bool fPressedAgain = false;
    RawLabel fLabel;
    float fDivider = 0;
};

// The peer of a text field, or of a kind of field (P) that is one.
template<class P>
class FieldPeer : public FltkControlPeer<P> {
public:
    FieldPeer() : fGroup(new FieldGroup)
    {
        this->Adopt(fGroup);
        applyFont(fGroup, uiFontSize());
        applyFont(fGroup->Input(), uiFontSize());
        // The input calls back on Enter itself (OneLineInput::handle).
        fGroup->Input()->when(FL_WHEN_NEVER);
        fGroup->Input()->callback(entered, this);
    }

    Fl_Widget* Widget() const override { return fGroup; }

    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fGroup->SetLabelText(label);
        changed(this);
    }

    void SetText(const char* text) override
    {
        NativeLock lock;
        fGroup->Input()->value(text ? text : "");
        changed(this);
    }

    const char* Text() const override
    {
        NativeLock lock;
        const char* value = fGroup->Input()->value();
        if (value)
            fCopy.assign(value, size_t(fGroup->Input()->size()));
        else
            fCopy.clear();
        return fCopy.c_str();
    }

    void SetDivider(float divider) override
    {
        NativeLock lock;
        fGroup->SetDivider(divider);
        changed(this);
    }

    float Divider() const override { return fGroup->Divider(); }

    void HideTyping(bool hide) override
    {
        NativeLock lock;
        fGroup->Input()->HideTyping(hide);
        changed(this);
    }

    void SetChooser(const FieldChooser& chooser) override
    {
        NativeLock lock;
        fGroup->SetChooser(chooser);
        applyFont(fGroup->Browse(), uiFontSize());
        changed(this);
    }

    // The focus goes to the input, where typing lands.
    void Focus(bool focus) override
    {
        NativeLock lock;
        if (focus)
            fGroup->Input()->take_focus();
        else if (Fl::focus() == fGroup->Input())
            Fl::focus(nullptr);
    }

    bool HasFocus() const override
    {
        NativeLock lock;
        return Fl::focus() == fGroup->Input();
    }

    void SetNavigable(bool navigable) override
    {
        NativeLock lock;
        if (navigable)
            fGroup->Input()->set_visible_focus();
        else
            fGroup->Input()->clear_visible_focus();
    }

    void Describe(AccessibleFacts* facts) const override
    {
        ShapedInput* input = fGroup->Input();
        facts->role = AccessibleRole::Text;
        facts->name = fGroup->LabelText();
        facts->text.assign(input->value(), size_t(input->size()));
        facts->caret = characterCount(facts->text, size_t(input->position()));
        // A hidden text never leaves the field: a tool reads the bullets the
        // user sees, as many as there are characters.
        if (input->input_type() == FL_SECRET_INPUT) {
            facts->role = AccessibleRole::PasswordText;
            int count = characterCount(facts->text, facts->text.size());
            facts->text.clear();
            for (int i = 0; i < count; i++)
                facts->text += "\u2022";
        }
        facts->editable = !input->readonly();
        facts->focusable = input->visible_focus() != 0;
    }

    // A tool's text comes in as a pasted one: made one line, in place of
    // the characters it replaces.
    void Operate(const AccessibleRequest& request) override
    {
        ShapedInput* input = fGroup->Input();
        if (request.kind == AccessibleRequest::Focus) {
            input->take_focus();
            return;
        }
        if (request.kind != AccessibleRequest::SetText || !input->active_r() || input->readonly())
            return;
        std::string text(input->value(), size_t(input->size()));
        size_t from = byteOffset(text, request.from);
        size_t to = std::max(from, byteOffset(text, request.to));
        std::string line = oneLine(request.text.data(), request.text.size());
        input->replace(int(from), int(to), line.data(), int(line.size()));
        changed(this);
    }

    // The label is the group's; the text is the input's.
    void ApplyFont(float size) override
    {
        FltkControlPeer<P>::ApplyFont(size);
        applyFont(fGroup->Input(), size);
    }

protected:
    FieldGroup* fGroup;

private:
    static void entered(Fl_Widget*, void* data)
    {
        BView* view = static_cast<FieldPeer*>(data)->View();
        runInView(view, [view] { static_cast<BTextControl*>(view)->Invoke(); });
    }

    mutable std::string fCopy;
};

class TextControlPeerImpl : public FieldPeer<TextControlPeer> {};

// The number is the peer's: every read of it (Number, a step) first takes
// in what has been typed, by the range's rule, and shows the number so.
class DecimalSpinnerPeerImpl : public FieldPeer<DecimalSpinnerPeer> {
public:
    DecimalSpinnerPeerImpl()
    {
        fGroup->Input()->TakeNumbers(&fRange, [this](int steps) { step(steps); });
        fGroup->AddStepButtons([this](int steps) { step(steps); });
    }

    void SetRange(const NumberRange& range) override
    {
        NativeLock lock;
        fRange = range;
        show(fRange.Fit(fValue));
    }

    void SetNumber(double value) override
    {
        NativeLock lock;
        show(fRange.Fit(value));
    }

    double Number() override
    {
        NativeLock lock;
        takeTyped();
        return fValue;
    }

    // A tool sees the number as the field's text and as a value in the
    // range: what has been typed, when it makes a number, else the last.
    void Describe(AccessibleFacts* facts) const override
    {
        FieldPeer::Describe(facts);
        facts->role = AccessibleRole::SpinButton;
        double typed = fValue;
        facts->value = fRange.Read(fGroup->Input()->value(), &typed) ? typed : fValue;
        facts->minimum = fRange.minValue;
        facts->maximum = fRange.maxValue;
        facts->step = fRange.step;
    }

    // A value set by a tool is fitted into the range, as a step's is.
    void Operate(const AccessibleRequest& request) override
    {
        if (request.kind == AccessibleRequest::SetValue && fGroup->Input()->active_r())
            show(fRange.Fit(request.value));
        else
            FieldPeer::Operate(request);
    }

private:
    void takeTyped()
    {
        double typed = 0;
        if (fRange.Read(fGroup->Input()->value(), &typed))
            fValue = typed;
        show(fValue);
    }

    void step(int steps)
    {
        takeTyped();
        show(fRange.Stepped(fValue, steps));
    }

    void show(double value)
    {
        fValue = value;
        std::string shown = fRange.Format(value);
        if (shown == fGroup->Input()->value())
            return;
        fGroup->Input()->value(shown.c_str());
        fGroup->Input()->position(fGroup->Input()->size());
        changed(this);
    }

    NumberRange fRange;
    double fValue = 0;
};

} // namespace

TextControlPeer* FltkDriver::MakeTextControlPeer()
{
    NativeLock lock;
    return new TextControlPeerImpl;
}

DecimalSpinnerPeer* FltkDriver::MakeDecimalSpinnerPeer()
{
    NativeLock lock;
    return new DecimalSpinnerPeerImpl;
}

} // namespace host

// The panel window is built in one pass over the description: every element
// asks the layout window for its frame, gets its control and is added, then
// the button row goes below everything. The window's final size is whatever
// the additions made of it: it grows, with the margins, to hold them all.
//
// Afterwards everything runs on the window's thread: the buttons' messages,
// the output and the close request.
#include "panel/Panel.h"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/DateElem.h"
#include "description/FileElem.h"
#include "description/Element.h"
#include "description/MenuElem.h"
#include "description/NumberElem.h"
#include "description/PanelElem.h"
#include "description/RadioElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/driver/ControlPeers.h"
#include "host/interface/Button.h"
#include "host/interface/CheckBox.h"
#include "host/interface/DecimalSpinner.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"
#include "host/interface/StringView.h"
#include "host/storage/StandardOutput.h"
#include "host/support/CalendarDate.h"
#include "host/support/OneLine.h"
#include "kits/slider/VqSlider.h"
#include "panel/Answers.h"
#include "panel/BuildPanel.h"
#include "panel/Countdown.h"
#include "panel/KRadioGroup.h"
#include "panel/KTextControl.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kTextMessage = fourCC("ctrl"),
    kMenuMessage = fourCC("menu"),
    kButtonMessage = fourCC("usbt"),
    kCancelMessage = fourCC("cnbt"),
    kDoneMessage = fourCC("okbt"),
    kTickMessage = fourCC("tick"),
    kTimeoutMessage = fourCC("tmot"),
};

// The status of a run that the panel's timeout ended.
const int kTimeoutStatus = 5;

std::string timeLeftText(int32 seconds)
{
    return "closes in " + std::to_string(seconds) + " s";
}

const uint32 kControlResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
const uint32 kButtonFlags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE;

// Where a slider starts: its start value, brought into its range (limits in
// either order). The slider holds only values of the range and Done writes
// what it holds, so the read-out must show that value from the start, also
// when the panel's midpoint lies outside the slider's own limits.
int32 startValue(const SliderElem* s)
{
    return std::clamp(
        s->initValue, std::min(s->minValue, s->maxValue), std::max(s->minValue, s->maxValue));
}

// A control's label or item reads "" where it has none.
const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The makers of the controls below each create one control, link it into
// its element and return it, not yet added.

// A field of the class given; the panel's own takes dropped files, the
// host's plain one (for a secret) none. The start text follows the rule for
// typed and pasted text (each line break one blank, other control
// characters left out), so that the field's answer is one line whatever
// the directive wrote.
template<class Field>
Field* makeField(TextCtrlElem* e, BRect frame, const char* name)
{
    const char* label = (e->label != nullptr && e->label[0] != '\0') ? e->label : nullptr;
    const char* init = orEmpty(e->initText);
    const std::string text = host::oneLine(init, strlen(init));
    Field* field = new Field(frame, name, label, text.c_str(), new BMessage(kTextMessage),
        kControlResizing, B_WILL_DRAW | B_NAVIGABLE);
    e->control = field;
    field->SetDivider(e->divider);
    return field;
}

BDecimalSpinner* makeNumber(NumberElem* e, BRect frame)
{
    const char* label = (e->label != nullptr && e->label[0] != '\0') ? e->label : nullptr;
    BDecimalSpinner* number = new BDecimalSpinner(frame, "number", label,
        new BMessage(kTextMessage), kControlResizing, B_WILL_DRAW | B_NAVIGABLE);
    number->SetRange(e->minValue, e->maxValue);
    number->SetStep(e->step);
    number->SetPrecision(e->digits);
    number->SetValue(e->initValue);
    number->SetDivider(e->divider);
    e->control = number;
    return number;
}

// A path field: a text field (drops included) with a file chooser.
KTextControl* makeFileField(FileElem* e, BRect frame)
{
    KTextControl* field = makeField<KTextControl>(e, frame, "txtctrl");
    host::FieldChooser chooser;
    chooser.kind = host::FieldChooser::File;
    chooser.mode = e->mode == FILE_SAVE ? host::FieldChooser::Save
        : e->mode == FILE_FOLDER        ? host::FieldChooser::Folder
                                        : host::FieldChooser::Open;
    chooser.filter = e->filter != nullptr ? e->filter : "";
    field->SetChooser(chooser);
    return field;
}

KTextControl* makeDateField(DateElem* e, BRect frame)
{
    KTextControl* field = makeField<KTextControl>(e, frame, "txtctrl");
    const std::string start = e->StartText();
    field->SetText(host::oneLine(start.data(), start.size()).c_str());
    host::FieldChooser chooser;
    chooser.kind = host::FieldChooser::Date;
    field->SetChooser(chooser);
    return field;
}

// The button's message carries its element, so that a press finds it.
BButton* makeButton(ButtonElem* e, BRect frame)
{
    BMessage* message = new BMessage(kButtonMessage);
    message->AddPointer("widget", e);
    BButton* button
        = new BButton(frame, "button", e->label, message, kControlResizing, kButtonFlags);
    e->control = button;
    return button;
}

BCheckBox* makeCheckBox(CheckBoxElem* e, BRect frame)
{
    BCheckBox* box = new BCheckBox(
        frame, "checkbox", e->label, nullptr, kControlResizing, B_WILL_DRAW | B_NAVIGABLE);
    box->SetValue(e->checked ? 1 : 0);
    e->control = box;
    return box;
}

VqSlider* makeSlider(SliderElem* e, BRect frame)
{
    VqSlider* slider = new VqSlider(frame, e->minValue, e->maxValue, static_cast<int32*>(nullptr),
        e->label, nullptr, kControlResizing);
    slider->SetValue(startValue(e));
    e->control = slider;
    return slider;
}

// The control the panel linked into an element of a kind that has one. A
// control of another class, or none, is the panel's own fault, never the
// directive's.
template<class Control>
Control* controlOf(const Element* e)
{
    assert(dynamic_cast<Control*>(e->control) != nullptr
        && "an element's control is not the class its kind makes");
    return static_cast<Control*>(e->control);
}

// Set on the window's thread, read on the application's once the run is
// over.
std::atomic<bool> gAnswersFailed{false};
std::atomic<int> gExitStatus{0};

} // namespace

bool answersFailed()
{
    return gAnswersFailed;
}

int panelExitStatus()
{
    return gExitStatus;
}

Panel::Panel(BPoint where, PanelElem* panel)
    : VqPanel(where, panel, "Control Panel", true),
      fClosing(false),
      fTimeLeft(nullptr)
{
    fLeftMargin = 2.0f;
    fTopMargin = 2.0f;
    fHPadding = 2.0f;
    fVPadding = 2.0f;

    if (panel->label != nullptr)
        SetTitle(panel->label);

    BRect frame(0, 0, -1, -1);
    const int32 count = panel->children.CountItems();
    for (int32 i = 0; i < count; i++) {
        Element* e = static_cast<Element*>(panel->children.ItemAt(i));
        frame = nextFrame(e, frame);
        addControl(e, frame);
    }
    addButtonRow(panel->cancelLabel, panel->doneLabel);
    if (panel->timeout > 0)
        addTimeLeft(panel->timeout);
}

BRect Panel::nextFrame(const Element* e, BRect previous)
{
    const float w = float(e->width);
    const float h = float(e->height);
    BRect frame = previous;
    switch (e->placement) {
        case PLACE_RIGHT:
            frame = NextFrameRight(w, h);
            break;
        case PLACE_BELOW:
            frame = NextFrameBelow(w, h);
            break;
        case PLACE_RIGHT_AT_TOP:
            frame = NextRightAtTop(w, h);
            break;
        case PLACE_BELOW_AT_LEFT:
            frame = NextBelowAtLeft(w, h);
            break;
        default:
            break; // the previous element's frame again
    }
    frame.OffsetBy(float(e->offsetX), float(e->offsetY));
    return frame;
}

void Panel::addControl(Element* e, BRect frame)
{
    BView* view = nullptr;
    switch (e->type) {
        case ELEM_TEXTCONTROL:
            view = makeField<KTextControl>(static_cast<TextCtrlElem*>(e), frame, "txtctrl");
            break;
        case ELEM_FILE:
            view = makeFileField(static_cast<FileElem*>(e), frame);
            break;
        case ELEM_DATE:
            view = makeDateField(static_cast<DateElem*>(e), frame);
            break;
        case ELEM_PASSWORD: {
            BTextControl* field
                = makeField<BTextControl>(static_cast<TextCtrlElem*>(e), frame, "password");
            field->HideTyping(true);
            view = field;
            break;
        }
        case ELEM_LABEL:
            view = new BStringView(frame, "label", e->label, kControlResizing, B_WILL_DRAW);
            break;
        case ELEM_BUTTON:
            view = makeButton(static_cast<ButtonElem*>(e), frame);
            break;
        case ELEM_CHECKBOX:
            view = makeCheckBox(static_cast<CheckBoxElem*>(e), frame);
            break;
        case ELEM_SLIDER:
            view = makeSlider(static_cast<SliderElem*>(e), frame);
            break;
        case ELEM_MENU:
            addMenu(static_cast<MenuElem*>(e), frame); // adds its bar itself
            return;
        case ELEM_NUMBER:
            view = makeNumber(static_cast<NumberElem*>(e), frame);
            break;
        case ELEM_RADIO: {
            auto* radio = static_cast<RadioElem*>(e);
            view = new KRadioGroup(
                frame, radio->label, radio->items, radio->initIndex, kControlResizing);
            e->control = view;
            break;
        }
        case ELEM_PANEL:
            assert(false && "a panel among the panel's children");
            return;
    }
    // A type that is no kind makes nothing: only its frame moved.
    if (view == nullptr)
        return;
    AddChild(view);
    if (e->tip != nullptr)
        view->SetToolTip(e->tip);
}

void Panel::addButtonRow(const char* cancelLabel, const char* doneLabel)
{
    fLastFrame = MarginRect();
    BRect frame = NextBelowAtLeft(50, 18);
    // A panel taller than the screen scrolls its controls; the buttons stay
    // in view.
    FitToScreen(frame.top - fVPadding);
    if (cancelLabel != nullptr) {
        AddChild(new BButton(frame, "Cncl button", cancelLabel, new BMessage(kCancelMessage),
            kControlResizing, kButtonFlags));
        // AddChild recorded the button's grown frame, so Done starts right of it.
        frame = NextFrameRight(50, 18);
        frame.OffsetBySelf(20, 0);
    }
    if (doneLabel != nullptr) {
        BButton* done = new BButton(frame, "OK button", doneLabel, new BMessage(kDoneMessage),
            kControlResizing, kButtonFlags);
        AddChild(done);
        // Enter presses Done where the focused control has no use for it.
        SetDefaultButton(done);
    }
}

void Panel::addTimeLeft(int32 seconds)
{
    const std::string text = timeLeftText(seconds);
    // Right of the last button; without buttons, where the row would start.
    // AddChild grows the view to hold the first count, the widest.
    BRect frame = FindView("OK button") != nullptr || FindView("Cncl button") != nullptr
        ? NextFrameRight(1, 18)
        : NextBelowAtLeft(1, 18);
    frame.OffsetBySelf(10, 0);
    fTimeLeft = new BStringView(frame, "time left", text.c_str(), kControlResizing, B_WILL_DRAW);
    AddChild(fTimeLeft);
}

void Panel::addMenu(MenuElem* e, BRect frame)
{
    // The bar is added while still empty, so the window is sized for it.
    BMenuBar* bar = new BMenuBar(frame, B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
    AddChild(bar);

    BPopUpMenu* menu = new BPopUpMenu("", true, true, B_ITEMS_IN_COLUMN);
    bar->AddItem(menu);
    for (int32 i = 0; e->items.ItemAt(i) != nullptr; i++) {
        BMenuItem* item = new BMenuItem(
            static_cast<const char*>(e->items.ItemAt(i)), new BMessage(kMenuMessage), 0, 0);
        menu->AddItem(item);
        // Radio mode: the item at initIndex ends up marked when it exists.
        if (i == 0 || i == e->initIndex)
            item->SetMarked(true);
    }
    e->control = menu;
    if (e->tip != nullptr)
        bar->SetToolTip(e->tip);
    // The next element is placed from the frame asked for, not the bar's.
    fLastFrame = frame;
}

Panel::~Panel()
{
    // No tick may come for a window that is gone.
    fCountdown.reset();
}

void Panel::Show()
{
    VqPanel::Show();
    PanelElem* panel = static_cast<PanelElem*>(Param());
    if (panel->timeout > 0 && fCountdown == nullptr)
        fCountdown
            = std::make_unique<Countdown>(this, panel->timeout, kTickMessage, kTimeoutMessage);
}

void Panel::MessageReceived(BMessage* message)
{
    switch (message->what) {
        case kTextMessage:
            return;
        case kCancelMessage:
            close();
            return;
        case kTickMessage:
            if (fTimeLeft != nullptr && fCountdown != nullptr)
                fTimeLeft->SetText(timeLeftText(fCountdown->SecondsLeft()).c_str());
            return;
        case kTimeoutMessage:
            // Like Cancel: nothing written, unless the run has already ended.
            if (fClosing)
                return;
            gExitStatus = kTimeoutStatus;
            close();
            return;
        case kDoneMessage:
            if (fClosing || !datesReady())
                return;
            OutputData();
            close();
            return;
        case kButtonMessage: {
            if (fClosing)
                return;
            void* widget = nullptr;
            // Only our own buttons send this, always with their element; a
            // stray one without it has nothing to press.
            if (message->FindPointer("widget", &widget) != B_OK || widget == nullptr)
                return;
            if (!datesReady())
                return;
            ButtonElem* button = static_cast<ButtonElem*>(widget);
            assert(button->type == ELEM_BUTTON
                && "a 'usbt' message's widget is not a button's element");
            button->pressed = true;
            bool written = OutputData();
            button->pressed = false;
            // Answers that cannot be written end the run: another press would
            // only lose another set.
            if (button->done && written && button->status != 0)
                gExitStatus = button->status;
            if (button->done || !written)
                close();
            return;
        }
        default:
            BWindow::MessageReceived(message);
    }
}

bool Panel::datesReady()
{
    PanelElem* panel = static_cast<PanelElem*>(Param());
    for (int32 i = 0; panel->children.ItemAt(i) != nullptr; i++) {
        Element* e = static_cast<Element*>(panel->children.ItemAt(i));
        if (e->type != ELEM_DATE)
            continue;
        BTextControl* field = controlOf<BTextControl>(e);
        host::CalendarDate date;
        if (!host::CalendarDate::Parse(field->Text(), &date)) {
            field->MakeFocus(true);
            return false;
        }
    }
    return true;
}

void Panel::close()
{
    fClosing = true;
    PostMessage(B_QUIT_REQUESTED);
}

bool Panel::OutputData()
{
    PanelElem* panel = static_cast<PanelElem*>(Param());
    // A copy of the list, as the tree's own list is the reader's.
    BList children(panel->children);
    std::vector<Answer> answers;
    for (int32 i = 0; children.ItemAt(i) != nullptr; i++) {
        Element* e = static_cast<Element*>(children.ItemAt(i));
        Answer answer{e, Answer::Text, std::string(), false, 0};
        switch (e->type) {
            case ELEM_TEXTCONTROL:
            case ELEM_PASSWORD:
            case ELEM_FILE:
            case ELEM_DATE:
                answer.text = controlOf<BTextControl>(e)->Text();
                break;
            case ELEM_MENU: {
                // A menu without items has nothing marked: an empty text keeps
                // the count of lines.
                BMenuItem* marked = controlOf<BMenu>(e)->FindMarked();
                answer.text = marked != nullptr ? orEmpty(marked->Label()) : "";
                break;
            }
            case ELEM_BUTTON:
                answer.type = Answer::Flag;
                answer.on = static_cast<ButtonElem*>(e)->pressed;
                answer.text = orEmpty(controlOf<BButton>(e)->Label());
                break;
            case ELEM_CHECKBOX: {
                BCheckBox* box = controlOf<BCheckBox>(e);
                answer.type = Answer::Flag;
                answer.on = box->Value() != 0;
                answer.text = orEmpty(box->Label());
                break;
            }
            case ELEM_SLIDER:
                answer.type = Answer::Number;
                answer.number = controlOf<VqSlider>(e)->Value();
                break;
            case ELEM_RADIO:
                answer.text = orEmpty(controlOf<KRadioGroup>(e)->ChosenLabel());
                break;
            case ELEM_NUMBER: {
                // Reading the value takes in what has been typed, and the
                // field then shows it with its decimals.
                BDecimalSpinner* number = controlOf<BDecimalSpinner>(e);
                number->Value();
                answer.text = number->Text();
                break;
            }
            case ELEM_LABEL:
            case ELEM_PANEL:
                continue; // labels write nothing, and no child is a panel
        }
        answers.push_back(std::move(answer));
    }
    const std::string lines = formatAnswers(answers, answerFormat());
    // All lines in one go, so that what reaches the reader is whole lines
    // whatever happens meanwhile. A reader that has gone away (a script's
    // head -n 1) is no fault: the answers it did not want are not missed.
    int error = writeLines(lines.data(), lines.size());
    if (error == 0 || error == EPIPE)
        return true;
    fprintf(stderr, "knobwork: cannot write the answers: %s\n", strerror(error));
    gAnswersFailed = true;
    return false;
}

bool Panel::QuitRequested()
{
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

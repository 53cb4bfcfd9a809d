// Fuzz target for the directive reader: the input is the directive text.
//
// Its buildPanel stands in for the panel window and walks the whole tree it
// is given, reading every field of every element, every byte of every text
// and every item of every menu, so that a text that does not end, or an
// element that is not what its type says, shows up under the sanitizers.
// The reader's contract is checked on every input: it returns true exactly
// when it built one panel and said nothing, and false after one message
// that ends in a newline.
//
// The reader keeps every scalar's text and every tree for the rest of the process,
// as the one reading of a run needs. A fuzzer reads millions of directives
// in one process, so this file is compiled together with the reader (its
// keeping places are local to that file) and frees what each reading kept.
#include "description/DirectiveReader.cpp"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/DateElem.h"
#include "description/FileElem.h"
#include "description/LabelElem.h"
#include "description/MenuElem.h"
#include "description/NumberElem.h"
#include "description/PasswordElem.h"
#include "description/RadioElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StderrCapture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace {

int gBuilds = 0;

// Folds every byte read into a value the compiler must keep.
volatile uint32_t gSink;

void readText(const char* text)
{
    if (text == nullptr)
        return;
    uint32_t sum = 0;
    for (const char* c = text; *c != '\0'; c++)
        sum = sum * 31 + uint8_t(*c);
    gSink = gSink + sum;
}

void readElement(const Element* e, const PanelElem* panel)
{
    fuzzCheck(e != nullptr, "a null element in the panel's children");
    fuzzCheck(e->parent == panel, "a child whose parent is not the panel");
    fuzzCheck(e->control == nullptr, "a control set before the panel was built");
    gSink = gSink + uint32_t(e->state) + uint32_t(e->savedState) + uint32_t(e->placement)
        + uint32_t(e->offsetX) + uint32_t(e->offsetY) + uint32_t(e->width) + uint32_t(e->height);
    fuzzCheck(e->placement >= PLACE_NONE && e->placement <= PLACE_BELOW_AT_LEFT,
        "a placement that is no placement code");
    readText(e->label);
    fuzzCheck(e->type >= 1 && e->type <= kElemTypeCount, "a child of a type that is no kind");
    switch (e->type) {
        case ELEM_TEXTCONTROL:
        case ELEM_PASSWORD:
        case ELEM_DATE: {
            auto t = dynamic_cast<const TextCtrlElem*>(e);
            fuzzCheck(t != nullptr, "a text field that is not a TextCtrlElem");
            fuzzCheck(
                (e->type == ELEM_PASSWORD) == (dynamic_cast<const PasswordElem*>(e) != nullptr),
                "a password that is not a PasswordElem, or the other way round");
            fuzzCheck(e->type != ELEM_DATE || dynamic_cast<const DateElem*>(e) != nullptr,
                "a date field that is not a DateElem");
            readText(t->initText);
            gSink = gSink + uint32_t(t->divider == t->divider);
            break;
        }
        case ELEM_FILE: {
            auto f = dynamic_cast<const FileElem*>(e);
            fuzzCheck(f != nullptr, "a path field that is not a FileElem");
            fuzzCheck(f->mode >= FILE_OPEN && f->mode <= FILE_FOLDER, "a mode that is no mode");
            readText(f->initText);
            readText(f->filter);
            gSink = gSink + uint32_t(f->divider == f->divider);
            break;
        }
        case ELEM_MENU:
        case ELEM_RADIO: {
            auto m = dynamic_cast<const MenuElem*>(e);
            fuzzCheck(m != nullptr, "a choice of items that is not a MenuElem");
            fuzzCheck((e->type == ELEM_RADIO) == (dynamic_cast<const RadioElem*>(e) != nullptr),
                "a radio group that is not a RadioElem, or the other way round");
            for (int32 i = 0; i < m->items.CountItems(); i++) {
                fuzzCheck(m->items.ItemAt(i) != nullptr, "a null menu item");
                readText(static_cast<const char*>(m->items.ItemAt(i)));
            }
            gSink = gSink + uint32_t(m->initIndex);
            break;
        }
        case ELEM_LABEL:
            fuzzCheck(
                dynamic_cast<const LabelElem*>(e) != nullptr, "a label that is not a LabelElem");
            break;
        case ELEM_BUTTON: {
            auto b = dynamic_cast<const ButtonElem*>(e);
            fuzzCheck(b != nullptr, "a button that is not a ButtonElem");
            fuzzCheck(!b->pressed, "a button pressed before the panel was built");
            gSink = gSink + uint32_t(b->done);
            break;
        }
        case ELEM_CHECKBOX: {
            auto c = dynamic_cast<const CheckBoxElem*>(e);
            fuzzCheck(c != nullptr, "a check box that is not a CheckBoxElem");
            gSink = gSink + uint32_t(c->checked);
            break;
        }
        case ELEM_SLIDER: {
            auto s = dynamic_cast<const SliderElem*>(e);
            fuzzCheck(s != nullptr, "a slider that is not a SliderElem");
            gSink = gSink + uint32_t(s->minValue) + uint32_t(s->maxValue) + uint32_t(s->initValue);
            break;
        }
        case ELEM_NUMBER: {
            auto n = dynamic_cast<const NumberElem*>(e);
            fuzzCheck(n != nullptr, "a number that is not a NumberElem");
            gSink = gSink + uint32_t(n->digits) + uint32_t(n->minValue == n->minValue)
                + uint32_t(n->maxValue == n->maxValue) + uint32_t(n->step == n->step)
                + uint32_t(n->initValue == n->initValue) + uint32_t(n->divider == n->divider);
            break;
        }
        case ELEM_PANEL:
            fuzzCheck(false, "a second panel among the panel's children");
            break;
    }
}

// Elements have no virtual destructor: each is destroyed as its own kind.
// Their memory is the reader's arena's, given back with it.
template<class Kind>
void destroy(Element* e)
{
    static_cast<Kind*>(e)->Kind::~Kind();
}

void deleteTree(PanelElem* panel)
{
    for (int32 i = 0; i < panel->children.CountItems(); i++) {
        Element* e = static_cast<Element*>(panel->children.ItemAt(i));
        switch (e->type) {
            case ELEM_TEXTCONTROL:
                destroy<TextCtrlElem>(e);
                break;
            case ELEM_PASSWORD:
                destroy<PasswordElem>(e);
                break;
            case ELEM_MENU:
                destroy<MenuElem>(e);
                break;
            case ELEM_RADIO:
                destroy<RadioElem>(e);
                break;
            case ELEM_LABEL:
                destroy<LabelElem>(e);
                break;
            case ELEM_BUTTON:
                destroy<ButtonElem>(e);
                break;
            case ELEM_CHECKBOX:
                destroy<CheckBoxElem>(e);
                break;
            case ELEM_SLIDER:
                destroy<SliderElem>(e);
                break;
            case ELEM_NUMBER:
                destroy<NumberElem>(e);
                break;
            case ELEM_FILE:
                destroy<FileElem>(e);
                break;
            case ELEM_DATE:
                destroy<DateElem>(e);
                break;
            case ELEM_PANEL:
                fuzzCheck(false, "a panel among the children to delete");
                break;
        }
    }
    destroy<PanelElem>(panel);
}

// One line, or the two lines of a scanner's or parser's error (what went
// wrong where, then where it was found).
bool isOneMessage(const std::string& messages)
{
    if (messages.empty() || messages.back() != '\n')
        return false;
    size_t lines = 0;
    for (char c : messages)
        lines += c == '\n';
    if (lines == 1)
        return true;
    return lines == 2
        && (messages.rfind("Scanner error: ", 0) == 0 || messages.rfind("Parser error: ", 0) == 0);
}

// Frees what the reading kept for the rest of the run.
void releaseReading()
{
    for (PanelElem* panel : panelStore())
        deleteTree(panel);
    panelStore().clear();
    // The texts and the elements were taken from the reader's arena.
    Arena::Directive().Release();
}

} // namespace

void buildPanel(PanelElem* panel)
{
    gBuilds++;
    fuzzCheck(panel != nullptr, "buildPanel given no panel");
    fuzzCheck(panel->type == ELEM_PANEL && panel->parent == nullptr,
        "buildPanel given an element that is not the root panel");
    readText(panel->label);
    readText(panel->cancelLabel);
    readText(panel->doneLabel);
    gSink = gSink + uint32_t(panel->windowX == panel->windowX)
        + uint32_t(panel->windowY == panel->windowY) + uint32_t(panel->defaultMin)
        + uint32_t(panel->defaultMax);
    for (int32 i = 0; i < panel->children.CountItems(); i++)
        readElement(static_cast<const Element*>(panel->children.ItemAt(i)), panel);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Longer inputs only slow the fuzzer down; the reader takes any length
    // the command line lets through.
    if (size > 1 << 20)
        return -1;
    // The reader's text ends in a NUL, as a BString's does.
    std::string text(reinterpret_cast<const char*>(data), size);
    gBuilds = 0;

    StderrCapture capture;
    bool built = parseYAML(reinterpret_cast<const unsigned char*>(text.c_str()), size);
    std::string messages = capture.Finish();

    if (built) {
        fuzzCheck(gBuilds == 1, "a good directive did not build exactly one panel");
        fuzzCheck(messages.empty(), "a good directive printed a message");
    } else {
        fuzzCheck(gBuilds == 0, "a refused directive built a panel");
        fuzzCheck(isOneMessage(messages), "a refused directive without exactly one message");
    }
    releaseReading();
    return 0;
}

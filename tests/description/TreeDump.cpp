/*
 * Turns one reading of a directive into plain values that a test can compare. Both readDirective
 * overloads go through readWith, which clears two file-level variables, runs parseYAML with
 * standard error captured, and then collects what buildPanel left in those variables. The reader
 * calls the buildPanel defined here, which only records the panel and counts the call. The tree is
 * turned into text before the reading is returned, so a later reading cannot change an earlier
 * result.
 */
#include "TreeDump.h"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/DateElem.h"
#include "description/FileElem.h"
#include "description/DirectiveReader.h"
#include "description/ElementKinds.h"
#include "description/LabelElem.h"
#include "description/MenuElem.h"
#include "description/NumberElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"
#include "panel/BuildPanel.h"
#include "tests/support/StandardErrorCapture.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

PanelElem* gBuilt = nullptr;
int gBuilds = 0;

// A null pointer gives the bare word null, while the text "null" comes out with its quotes, so the
// two stay apart in a dump. Escaping newlines keeps an element on one line.
std::string quoted(const char* text)
{
    if (text == nullptr)
        return "null";
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; c++) {
        switch (*c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += *c;
        }
    }
    return out + "\"";
}

// %g drops trailing zeros: 90 gives "90" and 40.5 gives "40.5", where std::to_string would give
// "40.500000". It keeps six significant digits, so smaller differences do not show.
std::string number(double value)
{
    char buffer[32];
    snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

std::string dumpElement(const Element* e)
{
    std::string line = kindOf(e->type).name;
    // The tip is added only when it is set, unlike the label, which shows as null when missing.
    line += " place=" + std::to_string(e->placement) + " off=" + std::to_string(e->offsetX) + ","
        + std::to_string(e->offsetY) + " size=" + std::to_string(e->width) + "x"
        + std::to_string(e->height) + " label=" + quoted(e->label)
        + (e->tip != nullptr ? " tip=" + quoted(e->tip) : std::string());
    // Each cast below trusts e->type to match the object's real class. A new kind needs its own
    // case, or its fields stay out of the dump and tests cannot see them change.
    switch (e->type) {
        case ELEM_PANEL: {
            auto p = static_cast<const PanelElem*>(e);
            line += " cancel=" + quoted(p->cancelLabel) + " done=" + quoted(p->doneLabel)
                + " at=" + number(p->windowX) + "," + number(p->windowY)
                + " div=" + number(p->defaultDivider) + " min=" + std::to_string(p->defaultMin)
                + " max=" + std::to_string(p->defaultMax);
            break;
        }
        case ELEM_TEXTCONTROL:
        case ELEM_PASSWORD: {
            auto t = static_cast<const TextCtrlElem*>(e);
            line += " init=" + quoted(t->initText) + " div=" + number(t->divider);
            break;
        }
        case ELEM_MENU:
        case ELEM_RADIO: {
            auto m = static_cast<const MenuElem*>(e);
            line += " items=[";
            // Items are stored as untyped pointers to C strings. Quoting each one keeps a comma
            // inside an item apart from the separator: items=["a,b","c"].
            for (int32 i = 0; i < m->items.CountItems(); i++)
                line += (i > 0 ? "," : "") + quoted(static_cast<const char*>(m->items.ItemAt(i)));
            line += "] init=" + std::to_string(m->initIndex);
            break;
        }
        case ELEM_BUTTON: {
            auto b = static_cast<const ButtonElem*>(e);
            // The explicit std::string is needed because the operands are otherwise plain
            // character pointers, which + cannot join.
            line += std::string(" pressed=") + (b->pressed ? "1" : "0")
                + " done=" + (b->done ? "1" : "0");
            break;
        }
        case ELEM_CHECKBOX:
            line += std::string(" checked=")
                + (static_cast<const CheckBoxElem*>(e)->checked ? "1" : "0");
            break;
        case ELEM_SLIDER: {
            auto s = static_cast<const SliderElem*>(e);
            line += " min=" + std::to_string(s->minValue) + " max=" + std::to_string(s->maxValue)
                + " init=" + std::to_string(s->initValue);
            break;
        }
        case ELEM_NUMBER: {
            auto n = static_cast<const NumberElem*>(e);
            line += " min=" + number(n->minValue) + " max=" + number(n->maxValue)
                + " step=" + number(n->step) + " digits=" + std::to_string(n->digits)
                + " init=" + number(n->initValue) + " div=" + number(n->divider);
            break;
        }
        case ELEM_FILE: {
            auto f = static_cast<const FileElem*>(e);
            line += " init=" + quoted(f->initText) + " div=" + number(f->divider)
                + " mode=" + std::to_string(f->mode) + " filter=" + quoted(f->filter);
            break;
        }
        case ELEM_DATE: {
            auto d = static_cast<const DateElem*>(e);
            line += " init=" + quoted(d->initText) + " div=" + number(d->divider);
            break;
        }
        case ELEM_LABEL:
            break;
    }
    return line + "\n";
}

} // namespace

// The reader's tests stand in for the panel window: they keep the tree.
void buildPanel(PanelElem* panel)
{
    // Only the pointer is kept, and a second call replaces it. ExamplesTest.cpp defines this
    // function too, so the two files cannot be linked into one program.
    gBuilt = panel;
    gBuilds++;
}

std::string dumpTree(const PanelElem* panel)
{
    // Only the panel and its direct children are dumped; there is no recursion.
    std::string out = dumpElement(panel);
    for (int32 i = 0; i < panel->children.CountItems(); i++)
        out += dumpElement(static_cast<const Element*>(panel->children.ItemAt(i)));
    return out;
}

namespace {

// One reading through the parse given, which calls the reader.
Reading readWith(const std::function<bool()>& parse)
{
    // Without this reset, a directive that is refused before buildPanel would report the panel and
    // count of the reading before it.
    gBuilt = nullptr;
    gBuilds = 0;

    // The reader writes to standard error: send it to a file for the call.
    Reading reading;
    reading.messages = testsupport::captureStandardError([&] { reading.result = parse(); });

    // The panel is read after parse has returned, so it must outlive the parseYAML call. If none
    // was built, tree stays empty.
    reading.builds = gBuilds;
    if (gBuilt != nullptr)
        reading.tree = dumpTree(gBuilt);
    return reading;
}

} // namespace

// The reading without options calls the reader's own entry point for it,
// which the fuzz seeds' harvest watches.
Reading readDirective(const std::string& text)
{
    // Capturing text by reference is sound because readWith runs the lambda before it returns.
    return readWith([&] {
        return parseYAML(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    });
}

Reading readDirective(const std::string& text, const ReadOptions& options)
{
    return readWith([&] {
        return parseYAML(reinterpret_cast<const unsigned char*>(text.data()), text.size(), options);
    });
}

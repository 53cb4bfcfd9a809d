// The reader's grammar: what each parser event does, by the state of the
// current element (cur) and the pending key. States are written without
// their STATE_ prefix. For each event the rows are tried from the top and
// the first whose condition holds is taken. A refusal prints its message on
// standard error and the read returns false; so does a failed parse step,
// with the parser's own message.
//
//   event           condition                        action
//   --------------  -------------------------------  ---------------------------------------
//   stream start,                                    nothing
//   document end,
//   alias
//   document start  a panel has been made            refuse "Can't handle more than one
//                                                      document"
//                   otherwise                        nothing
//   mapping start   no cur                           cur = a new panel; cur AWAIT_KEY
//                   cur's savedState is set          refuse "Can't handle more than one
//                                                      mapping level"
//                   cur AWAIT_VALUE                  child = cur's AddKey(key); cur AWAIT_KEY;
//                                                      a child becomes cur, AWAIT_KEY
//                   otherwise                        cur's savedState = its state;
//                                                      cur AWAIT_KEY
//   mapping end                                      cur = cur's parent (none stays none)
//   sequence start  no cur, or cur not AWAIT_VALUE   refuse "badly placed list!"
//                   cur is the panel                 child = AddKey(key); panel AWAIT_KEY;
//                                                      a child becomes cur; cur IN_LIST
//                   cur takes items, key is "items"  cur IN_LIST; its parent CHILD_LIST
//                   otherwise                        nothing: cur stays AWAIT_VALUE
//   sequence end    no cur, or cur has no parent     cur = the panel; cur AWAIT_KEY
//                   cur's parent AWAIT_KEY           cur = its parent
//                   otherwise                        the parent AWAIT_KEY, cur AWAIT_KEY;
//                                                      cur stays
//   scalar          no cur                           refuse "badly formatted string!"
//                   cur AWAIT_KEY                    key = the text; cur AWAIT_VALUE
//                   cur AWAIT_VALUE                  cur's AddPair(key, text); cur AWAIT_KEY
//                   cur IN_LIST                      an element that takes items appends
//                                                      the text to them
//                   otherwise                        nothing
//   stream end      no panel has been made           refuse "No panel: the directive holds
//                                                      no YAML mapping"
//                   otherwise                        buildPanel(panel); the read returns true
//
// A scalar's text is the one the --arg values were put into, if any were
// given (see Arguments), for keys and values alike; a ${NAME} that none
// gives is refused there ("no --arg gives ${NAME}, at line L, column C").
//
// Before those rows, a mapping or sequence start that opens more than
// kMaxNestingDepth levels is refused ("Can't handle more than 1000 levels
// of nesting"). Keys and values an element does not take are dropped
// without a word.
//
// The usual shapes: a panel key with a scalar value is two scalars, the key
// and the panel's AddPair. An element with a mapping value becomes cur
// until the mapping ends and the panel is cur again. A menu with a list
// value is cur IN_LIST, its items appended, until the list ends and the
// panel (AWAIT_KEY) is cur again. A menu's "items" list puts the panel in
// CHILD_LIST, so that the list's end leaves the menu cur for its next key.
// What is said of a menu here holds for every kind that takes items (a
// MenuElem: a menu, a radio group).
#include "description/DirectiveReader.h"

#include "description/Arena.h"
#include "description/Arguments.h"
#include "description/ButtonElem.h"
#include "description/ElementKinds.h"
#include "description/Keys.h"
#include "description/MenuElem.h"
#include "description/PanelElem.h"
#include "description/ParserError.h"
#include "description/Warnings.h"
#include "panel/BuildPanel.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include <yaml.h>

const char* const Event_Types[11] = {
    "YAML_NO_EVENT",
    "YAML_STREAM_START_EVENT",
    "YAML_STREAM_END_EVENT",
    "YAML_DOCUMENT_START_EVENT",
    "YAML_DOCUMENT_END_EVENT",
    "YAML_ALIAS_EVENT",
    "YAML_SCALAR_EVENT",
    "YAML_SEQUENCE_START_EVENT",
    "YAML_SEQUENCE_END_EVENT",
    "YAML_MAPPING_START_EVENT",
    "YAML_MAPPING_END_EVENT",
};

namespace {

// Every scalar's text is kept for the rest of the run, in the reader's
// arena: the element texts point into it, and the trees (whose elements
// are made there too) are never freed. Nothing of an event is needed once
// it has been acted on, so all of it is released at once.

// The text a scalar gives the elements, kept: its own, or with the --arg
// values put in. Null after the message naming a ${NAME} that no --arg
// gives.
const unsigned char* scalarText(const yaml_event_t& event, const Arguments* arguments)
{
    const auto& scalar = event.data.scalar;
    if (arguments == nullptr || arguments->Empty())
        return Arena::Directive().Keep(scalar.value, scalar.length);
    std::string text(reinterpret_cast<const char*>(scalar.value), scalar.length);
    std::string result, undefined;
    size_t at = 0;
    if (!arguments->Substitute(text, result, undefined, at)) {
        fprintf(stderr, "knobwork: no --arg gives ${%s}, at line %d, column %d\n",
            undefined.c_str(), int(event.start_mark.line) + 1, int(event.start_mark.column) + 1);
        return nullptr;
    }
    return Arena::Directive().Keep(
        reinterpret_cast<const unsigned char*>(result.data()), result.size());
}

std::vector<PanelElem*>& panelStore()
{
    static std::vector<PanelElem*>* store = new std::vector<PanelElem*>;
    return *store;
}

// The element as one that takes a list of items, or null.
MenuElem* itemsOf(Element* element)
{
    return dynamic_cast<MenuElem*>(element);
}

// One call of parseYAML: the current element, the pending key and the
// panel, as the events move them.
class Reader {
public:
    explicit Reader(PanelElem*& panel) : fPanel(panel) {}

    // False after the refusal's message. A scalar's text is the one given,
    // which may differ from the event's own.
    bool Act(const yaml_event_t& event, const unsigned char* text);

private:
    bool Refuse(const char* message);
    bool MappingStart();
    bool SequenceStart();
    void SequenceEnd();
    bool Scalar(const unsigned char* text);

    // A key's value went nowhere: a key the current element does not take.
    void warnNotTaken();
    // A mapping or a list ends with a key still waiting for its value.
    void warnKeyLeft();
    // A button's mapping ends with a status but no done, which it needs.
    void warnStatusWithoutDone();
    const char* currentKind() const { return kindOf(fCurrent->type).name; }
    void warnShape(const yaml_event_t& event);

    PanelElem*& fPanel;
    Element* fCurrent = nullptr;
    const unsigned char* fKey = nullptr;
    int fKeyLine = 0;
    int fKeyColumn = 0;
    int fLine = 0; // the place of the event being acted on
    int fColumn = 0;
    int fDepth = 0;
};

// Anchors, tags and aliases are YAML's, which the reader does not follow:
// each is said once, at its node. A tag or an anchor is most often a text
// that begins with !, & or * and was meant as the text itself.
void Reader::warnShape(const yaml_event_t& event)
{
    const unsigned char* anchor = nullptr;
    const unsigned char* tag = nullptr;
    switch (event.type) {
        case YAML_SCALAR_EVENT:
            anchor = event.data.scalar.anchor;
            tag = event.data.scalar.tag;
            break;
        case YAML_SEQUENCE_START_EVENT:
            anchor = event.data.sequence_start.anchor;
            tag = event.data.sequence_start.tag;
            break;
        case YAML_MAPPING_START_EVENT:
            anchor = event.data.mapping_start.anchor;
            tag = event.data.mapping_start.tag;
            break;
        case YAML_ALIAS_EVENT:
            warn("the alias *%s is not followed: the next text takes its place (quote a text that"
                 " begins with *)",
                reinterpret_cast<const char*>(event.data.alias.anchor));
            return;
        default:
            return;
    }
    if (tag != nullptr)
        warn("the tag %s is ignored (quote a text that begins with !)",
            reinterpret_cast<const char*>(tag));
    if (anchor != nullptr)
        warn("the anchor &%s is ignored (quote a text that begins with &)",
            reinterpret_cast<const char*>(anchor));
}

void Reader::warnKeyLeft()
{
    if (fCurrent == nullptr || fCurrent->state != STATE_AWAIT_VALUE)
        return;
    setWarningPlace(fKeyLine, fKeyColumn);
    warn("%s has no value; ignored", quoted(reinterpret_cast<const char*>(fKey)).c_str());
}

void Reader::warnStatusWithoutDone()
{
    if (fCurrent == nullptr || fCurrent->type != ELEM_BUTTON)
        return;
    const ButtonElem* button = static_cast<const ButtonElem*>(fCurrent);
    if (button->status != 0 && !button->done)
        warn("the button has a status but no done: a press that ends no run has no status");
}

void Reader::warnNotTaken()
{
    setWarningPlace(fKeyLine, fKeyColumn);
    const char* key = reinterpret_cast<const char*>(fKey);
    if (getKey(fKey) == KEY_COUNT)
        warn("%s is not a keyword; ignored", quoted(key).c_str());
    else
        warn("the %s takes no %s; ignored", currentKind(), key);
}

bool Reader::Refuse(const char* message)
{
    fputs(message, stderr);
    return false;
}

bool Reader::Act(const yaml_event_t& event, const unsigned char* text)
{
    fLine = int(event.start_mark.line) + 1;
    fColumn = int(event.start_mark.column) + 1;
    setWarningPlace(fLine, fColumn);
    warnShape(event);
    switch (event.type) {
        case YAML_DOCUMENT_START_EVENT:
            if (fPanel != nullptr)
                return Refuse("Can't handle more than one document\n");
            return true;
        case YAML_MAPPING_START_EVENT:
        case YAML_SEQUENCE_START_EVENT:
            // The parser is never asked for the rest of a too deeply
            // nested text, so its cost stays bounded.
            if (++fDepth > kMaxNestingDepth)
                return Refuse("Can't handle more than 1000 levels of nesting\n");
            return event.type == YAML_MAPPING_START_EVENT ? MappingStart() : SequenceStart();
        case YAML_MAPPING_END_EVENT:
            fDepth--;
            warnKeyLeft();
            warnStatusWithoutDone();
            if (fCurrent != nullptr)
                fCurrent = fCurrent->parent;
            return true;
        case YAML_SEQUENCE_END_EVENT:
            fDepth--;
            warnKeyLeft();
            SequenceEnd();
            return true;
        case YAML_SCALAR_EVENT:
            return Scalar(text);
        default:
            // Stream start, document end and aliases change nothing; the
            // stream end is the caller's.
            return true;
    }
}

bool Reader::MappingStart()
{
    if (fCurrent == nullptr) {
        fPanel = new PanelElem;
        panelStore().push_back(fPanel);
        fCurrent = fPanel;
        fCurrent->state = STATE_AWAIT_KEY;
    } else if (fCurrent->savedState != 0) {
        return Refuse("Can't handle more than one mapping level\n");
    } else if (fCurrent->state == STATE_AWAIT_VALUE) {
        Element* child = fCurrent->AddKey(fKey);
        fCurrent->state = STATE_AWAIT_KEY;
        if (child != nullptr) {
            fCurrent = child;
            fCurrent->state = STATE_AWAIT_KEY;
        } else {
            warn("%s takes no mapping: its keys are read as the %s's own",
                quoted(reinterpret_cast<const char*>(fKey)).c_str(), currentKind());
        }
    } else {
        // A mapping with no key pending: its pairs go to this element.
        warn("a mapping in a list: its keys are read as the %s's own, and what follows it in the"
             " list as the panel's",
            currentKind());
        fCurrent->savedState = fCurrent->state;
        fCurrent->state = STATE_AWAIT_KEY;
    }
    return true;
}

bool Reader::SequenceStart()
{
    if (fCurrent == nullptr || fCurrent->state != STATE_AWAIT_VALUE)
        return Refuse("badly placed list!\n");
    const std::string key = quoted(reinterpret_cast<const char*>(fKey));
    if (fCurrent->type == ELEM_PANEL) {
        Element* child = fCurrent->AddKey(fKey);
        fCurrent->state = STATE_AWAIT_KEY;
        if (child != nullptr)
            fCurrent = child;
        fCurrent->state = STATE_IN_LIST;
        if (child == nullptr)
            warn("%s takes no list; ignored", key.c_str());
        else if (itemsOf(child) == nullptr)
            warn("a %s takes no list of items; they are ignored", currentKind());
    } else if (itemsOf(fCurrent) != nullptr && getKey(fKey) == KEY_ITEMS) {
        fCurrent->state = STATE_IN_LIST;
        if (fCurrent->parent != nullptr)
            fCurrent->parent->state = STATE_CHILD_LIST;
    } else {
        warn("%s takes no list: its items are read as keys and values of the %s", key.c_str(),
            currentKind());
    }
    return true;
}

void Reader::SequenceEnd()
{
    Element* parent = fCurrent != nullptr ? fCurrent->parent : nullptr;
    if (parent == nullptr) {
        // The list belonged to the panel itself (a panel key that makes no
        // element), or a mapping inside the list has already left its
        // element: go on with the panel, awaiting its next key. A list
        // start needs a current element, so the panel exists here.
        fCurrent = fPanel;
        fCurrent->state = STATE_AWAIT_KEY;
    } else if (parent->state == STATE_AWAIT_KEY) {
        fCurrent = parent;
    } else {
        // A menu's "items" list: the menu stays current for its next key.
        parent->state = STATE_AWAIT_KEY;
        fCurrent->state = STATE_AWAIT_KEY;
    }
}

bool Reader::Scalar(const unsigned char* text)
{
    if (fCurrent == nullptr)
        return Refuse("badly formatted string!\n");
    switch (fCurrent->state) {
        case STATE_AWAIT_KEY:
            fKey = text;
            fKeyLine = fLine;
            fKeyColumn = fColumn;
            fCurrent->state = STATE_AWAIT_VALUE;
            break;
        case STATE_AWAIT_VALUE:
            // The elements' own warnings are about the value.
            if (!fCurrent->AddPair(fKey, text))
                warnNotTaken();
            fCurrent->state = STATE_AWAIT_KEY;
            break;
        case STATE_IN_LIST:
            if (MenuElem* choice = itemsOf(fCurrent))
                choice->items.AddItem(const_cast<unsigned char*>(text));
            break;
        default:
            break;
    }
    return true;
}

} // namespace

bool parseYAML(const unsigned char* text, size_t length)
{
    return parseYAML(text, length, ReadOptions());
}

bool parseYAML(const unsigned char* text, size_t length, const ReadOptions& options)
{
    beginWarnings(options.warnings, options.strict);
    // The warnings end with the reading: dropped on every way out but the
    // one that opens the panel.
    struct EndWarnings {
        ~EndWarnings() { endWarnings(false); }
    } endReading;
    yaml_parser_t parser;
    yaml_event_t event;
    memset(&parser, 0, sizeof(parser));
    memset(&event, 0, sizeof(event));
    // The parser is deleted here alone, on every way out: after the panel
    // has been built on the way that succeeds.
    std::unique_ptr<yaml_parser_t, decltype(&yaml_parser_delete)> deleteParser(
        &parser, yaml_parser_delete);
    if (yaml_parser_initialize(&parser) == 0) {
        reportParserError(parser);
        return false;
    }
    yaml_parser_set_input_string(&parser, text, length);

    PanelElem* panel = nullptr;
    Reader reader(panel);
    for (;;) {
        if (yaml_parser_parse(&parser, &event) == 0) {
            reportParserError(parser);
            return false;
        }
        if (event.type == YAML_STREAM_END_EVENT) {
            yaml_event_delete(&event);
            break;
        }
        // The elements keep pointers to the scalar's text, kept apart from
        // the event.
        const unsigned char* scalar = nullptr;
        if (event.type == YAML_SCALAR_EVENT
            && (scalar = scalarText(event, options.arguments)) == nullptr) {
            yaml_event_delete(&event);
            return false;
        }
        bool acted = reader.Act(event, scalar);
        yaml_event_delete(&event);
        // Under --strict the first warning has refused the directive.
        if (!acted || warningRefused())
            return false;
    }

    if (panel == nullptr) {
        // Blanks or comments only: there is nothing to show.
        fputs("No panel: the directive holds no YAML mapping\n", stderr);
        return false;
    }
    if (options.accept != nullptr && !options.accept(panel))
        return false;
    // Before the panel opens: a terminal panel would cover them.
    endWarnings(true);
    buildPanel(panel);
    return true;
}

void showTree(PanelElem* panel)
{
    buildPanel(panel);
}

// The directive reader: turns the YAML text of a directive into the element
// tree of a panel, event by event, and hands the finished tree to
// buildPanel. It keeps one current element and one pending key, and moves
// between elements as mappings and lists open and close; each element
// remembers its own parse state. A directive that is malformed, or has a
// shape the reader does not handle, gets one message on standard error and
// no panel.
//
// Everything the reader makes lives for the rest of the run: the elements
// are never freed, and neither are the parser's events, whose scalar texts
// the elements point to.
#pragma once

#include "host/support/SupportDefs.h"

class Arguments;
class PanelElem;

// The parse states kept in Element::state.
enum {
    STATE_NEW = 0,         // the element has not been current yet
    STATE_AWAIT_KEY = 2,   // the next scalar is a key
    STATE_AWAIT_VALUE = 3, // a key is pending; the next node is its value
    STATE_IN_LIST = 4,     // a list value is open; scalars are list items
    STATE_CHILD_LIST = 5,  // on the panel, while a child menu's "items" list is open
};

// Deeper nesting of mappings and lists is refused: the parser would spend
// time quadratic in the depth on it.
enum { kMaxNestingDepth = 1000 };

// What a run brings to the reading of its directive besides the text.
struct ReadOptions {
    // The --arg values put into the scalars; none: nothing is replaced.
    const Arguments* arguments = nullptr;
    // Warnings on standard error for what the directive wrote that the
    // reader or an element ignores or reads otherwise (see Warnings.h);
    // with strict, the first of them refuses the directive.
    bool warnings = false;
    bool strict = false;
    // Called with the finished tree before buildPanel; false (after its own
    // message) refuses the directive as the reader's own errors do.
    bool (*accept)(PanelElem* panel) = nullptr;
};

// Reads the length bytes of text (not copied; the encoding is detected).
// True when the stream ended normally and the panel went to buildPanel;
// false after one message on standard error.
bool parseYAML(const unsigned char* text, size_t length);
bool parseYAML(const unsigned char* text, size_t length, const ReadOptions& options);

// Hands the panel to buildPanel, printing nothing.
void showTree(PanelElem* panel);

// The names of the parser's eleven event kinds, indexed by event code.
extern const char* const Event_Types[11];

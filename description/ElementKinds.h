// The kinds of element, one row each: the keyword that declares one, its
// ElemType, the factory the panel calls for it and its name in dumps. The
// reader makes elements through this table alone; the places that treat each
// kind in its own way (the panel's controls and answers, the dumps, the
// fuzzer) switch over ElemType without a default, so the compiler names each
// one a new kind has not reached yet.
//
// Adding a kind, in order:
//   1. description/Keys.h: its keyword (and any new key it takes), a row at
//      the end of the list.
//   2. description/Element.h: its ElemType value, and kElemTypeCount.
//   3. description/<Kind>Elem.h/.cpp: the record, whose AddPair takes its
//      own keys; its sources in description/CMakeLists.txt and in
//      fuzz/CMakeLists.txt.
//   4. description/ElementKinds.cpp: its row, with a factory when the panel's
//      defaults flow into it.
//   5. Build: -Wswitch names panel/Panel.cpp (its control, its answer line),
//      tests/description/TreeDump.cpp, tests/docs/ExamplesTest.cpp and
//      fuzz/reader_fuzzer.cpp.
//   6. Its control in host/interface/ and, behind host/driver/, its peer in
//      both drivers (host/fltk/, host/tty/).
//   7. Tests: its row in tests/e2e/EveryKindRunTest.cpp (which fails for a
//      kind without one), its own behaviour in X and in the terminal; the
//      man page and README's keyword table.
#pragma once

#include "description/Element.h"

class PanelElem;

struct ElementKind {
    ElemType type;
    int keyword;      // the KeyCode that declares one; KEY_COUNT for the panel
    const char* name; // the kind in dumps and test names
    // A new element of the kind, child of panel, with the panel's defaults
    // that are the kind's own (placement and size are the caller's); null
    // for the panel, which no keyword declares.
    Element* (*make)(PanelElem* panel);
};

// Every kind, in ElemType order from the panel on.
extern const ElementKind ElementKinds[kElemTypeCount];

// The kind that keyword declares, or null for a keyword that declares none.
const ElementKind* kindDeclaredBy(int keyword);

// The row of a kind.
const ElementKind& kindOf(ElemType type);

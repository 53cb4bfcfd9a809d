// Helpers of the description tests: a one-line-per-element dump of a panel
// tree, and a reading of a directive that captures both what the reader
// prints and the tree it hands to buildPanel.
#pragma once

#include "description/DirectiveReader.h"

#include <string>

class PanelElem;

// One line per element, the panel first, each ending in a newline: kind,
// placement, offsets, size, label, then the kind's own fields in order.
// Texts are quoted with C escapes; a null text shows as null.
std::string dumpTree(const PanelElem* panel);

struct Reading {
    bool result = false;  // what parseYAML returned
    std::string messages; // everything it wrote to standard error
    int builds = 0;       // how often it called buildPanel
    std::string tree;     // the dump of the last panel built
};

Reading readDirective(const std::string& text);
Reading readDirective(const std::string& text, const ReadOptions& options);

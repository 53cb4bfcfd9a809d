// The root of a panel description: the window's own settings, and the
// defaults that flow into every element declared after them. Its placement,
// offsets, width and height are not the window's: they are copied into each
// element it creates, as are the divider and the slider bounds.
#pragma once

#include "description/Element.h"
#include "host/support/List.h"

class PanelElem : public Element {
public:
    // Placement below, width 100, height 20; the defaults of the fields.
    PanelElem();

    // An element keyword (one that declares a kind of ElementKinds) declares
    // an element labelled with the value;
    // "panel", "title", "cancel", "done", "div", "min", "max", "width",
    // "height", "pos" and "timeout" (a whole number of seconds above 0; any
    // other value leaves the panel without one) set the panel's fields.
    // False for anything else.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    // The new element for an element keyword, else null.
    Element* AddKey(const unsigned char* key) override;

    // Creates the element an element keyword names, through its kind's
    // factory, with the panel's current defaults, and appends it to
    // children; null for other keys.
    Element* AddElem(const unsigned char* key);

    // Parses a "panel" value into windowX and windowY: the first two of up
    // to four blank-separated words; a coordinate whose word is missing or
    // not a number becomes 100. False only for a value without words, which
    // changes nothing.
    bool getPanelPos(const char* value);

    BList children;          // Element*, in the order declared
    const char* cancelLabel; // null: no Cancel button
    const char* doneLabel;   // null: no Done button
    float windowX;
    float windowY;
    float defaultDivider; // negative or not a number: half the width
    int32 defaultMin;
    int32 defaultMax;
    int32 timeout; // seconds the panel waits before it closes like Cancel; 0: no end
};

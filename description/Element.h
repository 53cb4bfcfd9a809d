// The element records of a panel description. The directive reader builds a
// tree of them: one PanelElem at the root and, below it, one element per
// control in the order the directive declares them. Every kind decides for
// itself which keys it accepts and how it converts their values; the panel
// builder and the result output then read the fields directly.
//
// Elements are allocated with new and never destroyed, so there is no
// virtual destructor. Text fields point into the reader's scalar texts,
// which live for the whole run; nothing is copied.
#pragma once

#include "host/support/SupportDefs.h"

#include <cstddef>

class BView;

enum ElemType {
    ELEM_PANEL = 1,
    ELEM_TEXTCONTROL = 2,
    ELEM_MENU = 3,
    ELEM_LABEL = 4,
    ELEM_BUTTON = 5,
    ELEM_CHECKBOX = 6,
    ELEM_SLIDER = 7,
    ELEM_PASSWORD = 8,
    ELEM_RADIO = 9,
    ELEM_NUMBER = 10,
    ELEM_FILE = 11,
    ELEM_DATE = 12,
};

// The number of kinds, which is the last value above: a new kind moves it,
// and ElementKinds has a row for each.
constexpr int kElemTypeCount = ELEM_DATE;

// Where an element's frame goes relative to the previous element's frame;
// offsetX and offsetY are added afterwards in every case.
enum {
    PLACE_NONE = 0,          // the previous frame again
    PLACE_RIGHT = 1,         // right of it, same top
    PLACE_BELOW = 2,         // below it, same left
    PLACE_RIGHT_AT_TOP = 3,  // right of it, at the top margin
    PLACE_BELOW_AT_LEFT = 4, // below it, at the left margin
};

class Element {
public:
    // Sets parent and type; every other field starts at 0 or null.
    Element(ElemType type, Element* parent);

    // Elements live for the rest of the run (the trees are never freed):
    // they are made in the reader's arena, and deleting one gives nothing
    // back.
    static void* operator new(size_t size);
    static void operator delete(void*) noexcept {}

    // Applies a key with a scalar value. Accepts "width", "height", "pos",
    // "label" and "name" (a word of ASCII letters, digits and "_"; any other
    // value is ignored); false for any other key, which then changes
    // nothing.
    virtual bool AddPair(const unsigned char* key, const unsigned char* value);

    // For a key whose value is a mapping or a list: the element that takes
    // that value, or null. Below the panel no element has children.
    virtual Element* AddKey(const unsigned char* key);

    // Parses a "pos" value: up to four blank-separated words, an optional
    // "right" ["top"] or "below" ["left"], then offsetX and offsetY. A
    // number word that does not convert leaves its offset as it was. False
    // only for a value without words, which changes nothing.
    bool getPos(const char* value);

    Element* parent; // the panel for every child; null for the panel
    ElemType type;
    int32 state;      // the reader's parse state
    int32 savedState; // the reader's state when a mapping opened with no key pending
    int32 placement;  // a PLACE_ code
    int32 offsetX;
    int32 offsetY;
    int32 width;
    int32 height;
    const char* label; // for the panel, the window title
    const char* tip;   // null: none; never the panel's
    const char* name;  // the key the control answers under; null: none
    BView* control;    // the view made for the element; never set for labels
};

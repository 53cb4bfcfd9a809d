// What an assistive tool (a screen reader) sees of a peer's widget, and what
// it may ask of it. A peer describes its widget with the native lock held;
// a request reaches it on the loop's thread and is carried out as the
// user's own input would be: a press calls the button back as a click does,
// a text set by a tool is made one line as a pasted one is, a slider's new
// value goes to its view as a key's does. So the answers are those the user
// would get by hand.
//
// Nothing here knows the accessibility toolkit: the bridge to it
// (AtkBridge.cpp) reads these facts and hands these requests over.
#pragma once

#include <string>
#include <vector>

namespace host {

enum class AccessibleRole {
    Group, // not shown to a tool itself; the widgets inside it are
    Label,
    Text,
    PasswordText, // its text is given as bullets, one a character
    PushButton,
    CheckBox,
    RadioButton,
    Slider,
    SpinButton, // a number's field: a text and a value
    ComboBox,   // a pop-up menu: its items, one of them selected
    MenuBar,    // a bar of items
};

struct AccessibleFacts {
    AccessibleRole role = AccessibleRole::Group;
    // The label. A widget of no role gives it to the first unlabelled
    // control inside it (a labelled frame names its slider).
    std::string name;
    std::string text; // a text field's or a label's text, in UTF-8
    int caret = 0;    // in characters
    bool focusable = false;
    bool focused = false;
    bool enabled = true;
    bool editable = false;
    bool checked = false;
    bool isDefault = false; // the button Enter presses
    double value = 0, minimum = 0, maximum = 0, step = 1;
    std::vector<std::string> items; // a menu's items, in order
    int selected = -1;              // the marked item, -1 for none
    // The widget's rectangle in its window, in the display's pixels.
    int x = 0, y = 0, width = 0, height = 0;
};

struct AccessibleRequest {
    enum Kind {
        Press,   // a click: presses a button, toggles a check box
        SetText, // replaces the characters [from, to) by text
        SetValue,
        Pick, // picks item number index
        Focus,
    };
    Kind kind = Press;
    std::string text;
    int from = 0, to = 0;
    double value = 0;
    int index = 0;
};

// The byte offset of the character at index `characters` in UTF-8 text,
// clamped to its length; and the number of characters in its first bytes.
size_t byteOffset(const std::string& text, int characters);
int characterCount(const std::string& text, size_t bytes);

} // namespace host

// The native peers of the host's controls, as the interface kit sees them:
// one abstract peer per kind of view, made by the driver's factory for it
// (host/driver/Driver.h). A peer's setters may be called from any thread
// that may touch the view (the creating thread before Show, the window's
// thread after); each takes the native lock itself and wakes the loop so
// the change is drawn. A peer reports the user's actions back to its view
// on the window's thread, never directly from the native callback.
//
// What the system reads back is read through the view: a text field's
// text through its peer's Text(), every other value (a control's value and
// label, a menu's marked item) from the view's own state, which the peer
// only shows.
#pragma once

#include "host/driver/NumberRange.h"
#include "host/driver/ViewPeer.h"
#include "host/support/SupportDefs.h"

#include <string>
#include <vector>

class BMenu;
class BMenuItem;

namespace host {

// What every control's peer does.
class ControlPeer : public ViewPeer {
public:
    virtual void SetLabel(const char* label) = 0; // null: no label
    virtual void SetValue(int32 value) { (void)value; }
    virtual void SetEnabled(bool enabled) = 0;
    // Whether Tab stops at the control.
    virtual void SetNavigable(bool navigable) = 0;
};

// What a text field's button opens; the user's pick becomes the field's
// text, and leaving it changes nothing. A file chooser opens on the folder
// of the field's text and gives a full path: of a file to open (one the
// filter's patterns match, blank-separated, when there is a filter), of one
// to save (a new name may be typed), or of a folder. A calendar opens on
// the field's date, or today, and gives YYYY-MM-DD. Every driver draws the
// button after the text, as the next stop of Tab, where Space or Enter
// opens it.
struct FieldChooser {
    enum Kind { NoChooser, File, Date };
    enum Mode { Open, Save, Folder };
    Kind kind = NoChooser;
    Mode mode = Open;
    std::string filter;
};

class TextControlPeer : public ControlPeer {
public:
    virtual void SetText(const char* text) = 0;
    virtual void SetChooser(const FieldChooser& chooser) = 0;
    // The field's current text, copied: valid until the next call.
    virtual const char* Text() const = 0;
    virtual void SetDivider(float divider) = 0;
    virtual float Divider() const = 0;
    // A hidden text is shown masked, one mark per character, and never
    // leaves the field: no selection, copy, cut or drag takes it out, and
    // nothing is dropped in.
    virtual void HideTyping(bool hide) = 0;
};

// A number field's peer: a text field with the range's rule (NumberRange)
// and two step buttons. The number is the peer's; each read of it takes in
// what has been typed, and the field then shows it by the rule.
class DecimalSpinnerPeer : public TextControlPeer {
public:
    virtual void SetRange(const NumberRange& range) = 0;
    virtual void SetNumber(double value) = 0;
    virtual double Number() = 0;
};

// The slider's geometry in its own coordinates, shared by the drawing and
// by BSlider::ThumbFrame.
struct SliderGeometry {
    float barLeft, barTop, barRight, barBottom;
    float thumbLeft, thumbTop, thumbRight, thumbBottom;
    float hashTop, hashBottom; // the marks' line above the bar
    float hashBelowTop, hashBelowBottom;
    float labelHeight; // room kept for the label, 0 without one
};
constexpr float kSliderThumbWidth = 11;
constexpr float kSliderThumbHeight = 12;
constexpr float kSliderHashLength = 4;
SliderGeometry sliderGeometry(
    float width, float lineHeight, bool hasLabel, int32 value, int32 minValue, int32 maxValue);
// How far Page Up and Page Down move a slider: a tenth of its range,
// rounded, and at least one.
int64_t sliderPageStep(int32 minValue, int32 maxValue);

class SliderPeer : public ControlPeer {
public:
    virtual void SetLimits(int32 minValue, int32 maxValue) = 0;
    virtual void SetHashMarks(int location, int32 count) = 0;
    virtual void SetSnoozeAmount(int32 microseconds) = 0;
};

class StringViewPeer : public ViewPeer {
public:
    virtual void SetText(const char* text) = 0;
    virtual void SetAlignment(int alignment) = 0;
};

class BoxPeer : public ViewPeer {
public:
    virtual void SetLabel(const char* label) = 0;
    virtual void SetBorder(int border) = 0;
};

// What a menu bar shows: its items in order, each maybe with a submenu.
struct MenuEntry {
    std::string label;
    void* item = nullptr; // the BMenuItem, handed back when picked
    bool marked = false;
    bool enabled = true;
    bool radio = false; // in a radio-mode menu
    std::vector<MenuEntry> submenu;
    bool hasSubmenu = false;
};

// Whether the item is in the menu or one of its submenus. A pick reaches
// the window's thread later than the user made it: an item removed from the
// bar meanwhile is not invoked.
bool menuHolds(const BMenu* menu, const BMenuItem* item);

// Adds the entry before the one at index (or last) in the entries that path
// leads to, as MenuBarPeer::InsertEntry reads them. False, and nothing
// changes, when the path leads nowhere.
bool insertMenuEntry(
    std::vector<MenuEntry>* entries, const std::vector<int32>& path, int32 index, MenuEntry entry);

// The peer takes in changes at once and builds the native menu from them
// when the bar is next drawn or handles an event, so a burst of changes
// costs one build.
class MenuBarPeer : public ViewPeer {
public:
    virtual void SetEntries(std::vector<MenuEntry> entries) = 0;
    // Adds one entry before the one at index (or last) in the entries that
    // path leads to: each number picks an entry whose submenu the next one
    // looks in; an empty path names the bar's own entries.
    virtual void InsertEntry(const std::vector<int32>& path, int32 index, MenuEntry entry) = 0;
};

// The decorations a driver has unless it says otherwise
// (Driver::DecorationSizes): the FLTK driver's, which its drawing follows.
constexpr float kButtonPadding = 10; // on each side of a button's label
constexpr float kMinButtonWidth = 50;
constexpr float kCheckMarkSize = 13; // the box of a check box
constexpr float kCheckLabelGap = 5;
constexpr float kFieldPadding = 5;    // above and below a line of text, together
constexpr float kMenuItemPadding = 8; // on each side of a bar item's label
constexpr float kMenuBarMargin = 6;   // at each end of a menu bar
constexpr float kMenuArrowWidth = 11; // the arrow after a bar item that opens a pop-up
constexpr float kLabelGap = 8;        // a text control's label: 2 before it, 6 to the field

} // namespace host

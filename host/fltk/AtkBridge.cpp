// The bridge between the panel's windows and ATK, whose own bridge puts
// them on the accessibility bus. Every accessible object is a GObject of a
// type made here, one type per set of interfaces; each holds a node of the
// bridge's tree, which holds the facts last read from the windows. All of it
// lives on the bridge's thread (Accessibility.h).
//
// ATK is reached only through the entry points loaded at run time
// (AtkLibrary.h): none of GLib's or ATK's macros that call into them is used
// here, so nothing links against them.
#include "host/fltk/Accessibility.h"

#include "host/driver/Loop.h"
#include "host/fltk/AccessibilityBus.h"
#include "host/fltk/AccessibleWindows.h"
#include "host/fltk/AtkLibrary.h"

#include <FL/Fl.H>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

namespace {

// Set once on the bridge's thread, before any object or signal exists. The loop's thread reads it
// too, but only from afterLoopTurn, which is added after this is set.
const AtkLibrary* gAtk = nullptr;

// The tree's levels: the application holds frames, a frame holds controls, a combo box holds one
// List, which holds its Items. A menu bar's Items hang straight from its Control, with no List
// between.
enum class NodeKind { Application, Frame, Control, List, Item };

struct Node;

// The instance of every type made here.
struct KnobworkAccessible {
    // Must stay the first member: the casts between AtkObject and KnobworkAccessible rely on both
    // starting at the same address.
    AtkObject parent;
    Node* node; // null once the node is gone: the object is then defunct
};

// A node and its object point at each other. Nodes are plain allocations: makeNode creates them,
// dropNode frees them together with everything in children, and parent is only a way back up.
struct Node {
    NodeKind kind = NodeKind::Control;
    // The reference from g_object_new, given up in dropNode. Tools may hold more of their own, so
    // the object can outlive the node.
    AtkObject* object = nullptr; // the node's reference
    Node* parent = nullptr;
    std::vector<Node*> children;
    uint64_t key = 0; // a control's serial, a frame's window
    // Filled from the windows for a control. An item gets only its name here, and the other kinds
    // keep the default role, Group.
    AccessibleFacts facts;
    AccessibleWindow window; // a frame's, without its controls
};

// Made in runBridge and never dropped, so the callbacks and the readings can count on it from then
// on.
Node* gRoot = nullptr;

// The process is ending: from the moment its exit begins the host layer
// (the driver, the peers) may be going, and the bridge touches none of it
// any more. The mutex is never destroyed: the bridge's thread may still
// run while the exit's destructors do.
std::mutex& exitMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
bool gStopped = false; // guarded by exitMutex

// Runs step (which reaches the host layer) unless the exit has begun.
template<class Step>
void unlessEnding(Step step)
{
    // The lock is held for the whole step, so stopReading waits for a step under way and none
    // starts after it. The mutex is not recursive: a step must not come back through unlessEnding.
    std::lock_guard<std::mutex> guard(exitMutex());
    if (!gStopped)
        step();
}

// Hands a tool's request to the loop's thread.
void ask(uint64_t serial, const AccessibleRequest& request)
{
    // Once the exit has begun the request is dropped without a word to the caller.
    unlessEnding([&] { requestAccessible(serial, request); });
}

// Takes any of ATK's interface pointers, since each is the instance itself under another type. The
// answer is null for a defunct object, and also while g_object_new runs, because GObject zeroes
// new instances; callers have to allow for null.
Node* nodeOf(void* object)
{
    return object ? static_cast<KnobworkAccessible*>(object)->node : nullptr;
}

// The control a node belongs to: itself, or the combo box of a list or an
// item.
Node* controlOf(Node* node)
{
    // An item of a combo box takes two steps up (Item, List, Control), an item of a menu bar one.
    // A frame or the application gives null.
    while (node && node->kind != NodeKind::Control)
        node
            = node->kind == NodeKind::List || node->kind == NodeKind::Item ? node->parent : nullptr;
    return node;
}

Node* frameOf(Node* node)
{
    while (node && node->kind != NodeKind::Frame)
        node = node->parent;
    return node;
}

// Gives -1 for the root, and also for a node its parent does not list at the moment, such as one
// taken out of children and not yet dropped.
int indexIn(const Node* node)
{
    if (!node->parent)
        return -1;
    const std::vector<Node*>& siblings = node->parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), node);
    return at == siblings.end() ? -1 : int(at - siblings.begin());
}

// Returned by reference because getName passes the characters on without copying them. They last
// only until a later reading changes or drops the node.
const std::string& nameOf(const Node* node)
{
    static const std::string application = "knobwork";
    switch (node->kind) {
        case NodeKind::Application:
            return application;
        case NodeKind::Frame:
            return node->window.title;
        default:
            return node->facts.name;
    }
}

AtkRole roleOf(const Node* node)
{
    // The kind decides first: a list or an item has no role of its own in its facts, only the
    // default Group.
    switch (node->kind) {
        case NodeKind::Application:
            return ATK_ROLE_APPLICATION;
        case NodeKind::Frame:
            return ATK_ROLE_FRAME;
        case NodeKind::List:
            return ATK_ROLE_MENU;
        case NodeKind::Item:
            return ATK_ROLE_MENU_ITEM;
        case NodeKind::Control:
            break;
    }
    switch (node->facts.role) {
        case AccessibleRole::Label:
            return ATK_ROLE_LABEL;
        case AccessibleRole::Text:
            return ATK_ROLE_TEXT;
        case AccessibleRole::PasswordText:
            return ATK_ROLE_PASSWORD_TEXT;
        case AccessibleRole::PushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case AccessibleRole::CheckBox:
            return ATK_ROLE_CHECK_BOX;
        case AccessibleRole::RadioButton:
            return ATK_ROLE_RADIO_BUTTON;
        case AccessibleRole::Slider:
            return ATK_ROLE_SLIDER;
        case AccessibleRole::SpinButton:
            return ATK_ROLE_SPIN_BUTTON;
        case AccessibleRole::ComboBox:
            return ATK_ROLE_COMBO_BOX;
        case AccessibleRole::MenuBar:
            return ATK_ROLE_MENU_BAR;
        case AccessibleRole::Group:
            break;
    }
    return ATK_ROLE_UNKNOWN;
}

bool isField(AccessibleRole role)
{
    return role == AccessibleRole::Text || role == AccessibleRole::PasswordText
        || role == AccessibleRole::SpinButton;
}

// An item's place among its menu's items.
int itemIndex(const Node* item)
{
    return item->kind == NodeKind::Item ? indexIn(item) : -1;
}

// ---- AtkObject ----

const gchar* getName(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node ? nameOf(node).c_str() : "";
}

// The parent is lent: no reference is added, unlike refChild, whose caller owns the one it gets.
AtkObject* getParent(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node && node->parent ? node->parent->object : nullptr;
}

gint getChildCount(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node ? gint(node->children.size()) : 0;
}

AtkObject* refChild(AtkObject* object, gint index)
{
    Node* node = nodeOf(object);
    if (!node || index < 0 || size_t(index) >= node->children.size())
        return nullptr;
    // The parentheses around g_object_ref keep GLib's macro of the same name from expanding, so
    // the loaded entry point is what gets called.
    return static_cast<AtkObject*>((gAtk->g_object_ref)(node->children[size_t(index)]->object));
}

gint getIndexInParent(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node ? indexIn(node) : -1;
}

AtkRole getRole(AtkObject* object)
{
    Node* node = nodeOf(object);
    return node ? roleOf(node) : ATK_ROLE_INVALID;
}

// Builds a new set on each call, from the facts last read, and the caller owns it. States
// announced through notifyState should agree with what is added here, or a tool that asks back
// hears something else.
AtkStateSet* refStateSet(AtkObject* object)
{
    AtkStateSet* states = gAtk->atk_state_set_new();
    Node* node = nodeOf(object);
    auto add = [states](AtkStateType state) { gAtk->atk_state_set_add_state(states, state); };
    // A defunct object has this one state and nothing else, since there are no facts left to read.
    if (!node) {
        add(ATK_STATE_DEFUNCT);
        return states;
    }
    if (node->kind == NodeKind::Application)
        return states;
    add(ATK_STATE_VISIBLE);
    add(ATK_STATE_SHOWING);
    if (node->kind == NodeKind::Frame) {
        add(ATK_STATE_ENABLED);
        add(ATK_STATE_SENSITIVE);
        if (node->window.active)
            add(ATK_STATE_ACTIVE);
        return states;
    }
    // Never null here: the application and the frames have returned above, and every other kind
    // leads up to a control.
    Node* control = controlOf(node);
    const AccessibleFacts& facts = control->facts;
    // A list and its items have no enabled state of their own; they follow the control they belong
    // to.
    if (facts.enabled) {
        add(ATK_STATE_ENABLED);
        add(ATK_STATE_SENSITIVE);
    }
    if (node->kind == NodeKind::Item) {
        add(ATK_STATE_SELECTABLE);
        // The mark is kept as an index in the control's facts, not in the item. With selected at
        // 2, the third item alone gets the state; a negative value matches none.
        if (itemIndex(node) == facts.selected)
            add(ATK_STATE_SELECTED);
        return states;
    }
    if (node->kind == NodeKind::List)
        return states;
    if (facts.focusable)
        add(ATK_STATE_FOCUSABLE);
    if (facts.focused)
        add(ATK_STATE_FOCUSED);
    switch (facts.role) {
        case AccessibleRole::Text:
        case AccessibleRole::PasswordText:
        case AccessibleRole::SpinButton:
            add(ATK_STATE_SINGLE_LINE);
            if (facts.editable)
                add(ATK_STATE_EDITABLE);
            break;
        case AccessibleRole::CheckBox:
        case AccessibleRole::RadioButton:
            add(ATK_STATE_CHECKABLE);
            if (facts.checked)
                add(ATK_STATE_CHECKED);
            break;
        case AccessibleRole::PushButton:
            if (facts.isDefault)
                add(ATK_STATE_DEFAULT);
            break;
        case AccessibleRole::Slider:
            add(ATK_STATE_HORIZONTAL);
            break;
        default:
            break;
    }
    return states;
}

// Fills the class of the base type only. GObject starts a derived class as a copy of its parent's,
// so all the other types made here inherit these functions.
void initObjectClass(gpointer klass, gpointer)
{
    auto* objectClass = static_cast<AtkObjectClass*>(klass);
    objectClass->get_name = getName;
    objectClass->get_parent = getParent;
    objectClass->get_n_children = getChildCount;
    objectClass->ref_child = refChild;
    objectClass->get_index_in_parent = getIndexInParent;
    objectClass->get_role = getRole;
    objectClass->ref_state_set = refStateSet;
}

// ---- AtkComponent ----

void getExtents(
    AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates)
{
    *x = *y = *width = *height = 0;
    // The four results are already zero, so a defunct object reports an empty rectangle rather
    // than leaving the caller's variables unset.
    Node* node = nodeOf(component);
    Node* frame = frameOf(node);
    if (!node || !frame)
        return;
    if (node->kind == NodeKind::Frame) {
        *x = frame->window.x;
        *y = frame->window.y;
        *width = frame->window.width;
        *height = frame->window.height;
        return;
    }
    // A control's position is kept relative to its window, a frame's relative to the screen.
    const AccessibleFacts& facts = controlOf(node)->facts;
    *x = facts.x;
    *y = facts.y;
    *width = facts.width;
    *height = facts.height;
    // Only screen coordinates need the window's place added: a control at 10, 20 in a window at
    // 100, 200 is reported at 110, 220, and otherwise stays 10, 20.
    if (coordinates == ATK_XY_SCREEN) {
        *x += frame->window.x;
        *y += frame->window.y;
    }
}

// TRUE means only that the request was passed to ask. The focus moves later, on the loop's thread,
// and tools hear of it through the next reading.
gboolean grabFocus(AtkComponent* component)
{
    Node* node = nodeOf(component);
    if (!node || node->kind != NodeKind::Control || !node->facts.focusable)
        return FALSE;
    AccessibleRequest request;
    request.kind = AccessibleRequest::Focus;
    ask(node->key, request);
    return TRUE;
}

void initComponent(gpointer iface, gpointer)
{
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = getExtents;
    component->grab_focus = grabFocus;
}

// ---- AtkAction: a button's, a check box's and a menu item's click ----

gint getActionCount(AtkAction* action)
{
    // Each object with this interface has exactly one action, at index 0, until it is defunct.
    return nodeOf(action) ? 1 : 0;
}

gboolean doAction(AtkAction* action, gint index)
{
    Node* node = nodeOf(action);
    if (!node || index != 0)
        return FALSE;
    // Requests are addressed by a control's serial, and an item has none, so its click goes to the
    // combo box or menu bar above it.
    Node* control = controlOf(node);
    if (!control->facts.enabled)
        return FALSE;
    // A button's or check box's request goes out with the kind AccessibleRequest starts with; only
    // an item needs Pick and its index.
    AccessibleRequest request;
    if (node->kind == NodeKind::Item) {
        request.kind = AccessibleRequest::Pick;
        request.index = itemIndex(node);
    }
    ask(control->key, request);
    return TRUE;
}

const gchar* getActionName(AtkAction*, gint index)
{
    // A string literal, so the caller may keep the pointer. It also serves as the localized name,
    // which is therefore not translated.
    return index == 0 ? "click" : nullptr;
}

const gchar* getActionDescription(AtkAction* action, gint index)
{
    Node* node = nodeOf(action);
    if (!node || index != 0)
        return nullptr;
    if (node->kind == NodeKind::Item)
        return "Picks the item";
    switch (node->facts.role) {
        case AccessibleRole::CheckBox:
            return "Toggles the check box";
        case AccessibleRole::RadioButton:
            return "Chooses the item";
        default:
            return "Presses the button";
    }
}

const gchar* getKeybinding(AtkAction*, gint)
{
    return nullptr;
}

void initAction(gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->get_n_actions = getActionCount;
    action->do_action = doAction;
    action->get_name = getActionName;
    action->get_localized_name = getActionName;
    action->get_description = getActionDescription;
    action->get_keybinding = getKeybinding;
}

// ---- AtkText: a label's or a field's text; offsets count characters ----

const std::string& textOf(AtkText* text)
{
    // The result is a reference, so a defunct object needs a string that outlives the call.
    static const std::string none;
    Node* node = nodeOf(text);
    return node ? node->facts.text : none;
}

// Offsets count characters and the text is UTF-8, so both are turned into byte offsets before
// cutting. In "Größe", 5 characters in 7 bytes, 2 to 4 becomes bytes 2 to 6, "öß". The copy comes
// from GLib's allocator and the caller frees it with g_free.
gchar* substring(const std::string& text, gint from, gint to)
{
    int count = characterCount(text, text.size());
    // A negative end means the end of the text, as does one beyond it. Then from is held between 0
    // and to, so a reversed range gives an empty string.
    if (to < 0 || to > count)
        to = count;
    from = std::clamp(from, 0, to);
    size_t start = byteOffset(text, from);
    size_t end = byteOffset(text, to);
    return gAtk->g_strndup(text.data() + start, gsize(end - start));
}

gchar* getText(AtkText* text, gint from, gint to)
{
    return substring(textOf(text), from, to);
}

gint getCharacterCount(AtkText* text)
{
    const std::string& value = textOf(text);
    return characterCount(value, value.size());
}

gint getCaretOffset(AtkText* text)
{
    Node* node = nodeOf(text);
    // Only fields have a caret; a label, which shares this interface, answers 0.
    return node && isField(node->facts.role) ? node->facts.caret : 0;
}

gunichar getCharacterAt(AtkText* text, gint offset)
{
    const std::string& value = textOf(text);
    // The offset just past the last character gives 0 as well. getStringAt relies on that when it
    // looks at the end of the text.
    if (offset < 0 || offset >= characterCount(value, value.size()))
        return 0;
    size_t at = byteOffset(value, offset);
    auto byte = [&](size_t i) { return gunichar(static_cast<unsigned char>(value[at + i])); };
    gunichar first = byte(0);
    // The distance to the next character's start is the length of this one in bytes, so the lead
    // byte's own length bits need not be read.
    size_t length = byteOffset(value, offset + 1) - at;
    if (length == 1)
        return first;
    // The shift leaves only the lead byte's payload bits, and each further byte adds six. For the
    // euro sign, E2 82 AC, length is 3 and the mask 0x0f: 2, then 0x82, then 0x20AC.
    gunichar code = first & (0x7fu >> length);
    for (size_t i = 1; i < length; i++)
        code = (code << 6) | (byte(i) & 0x3fu);
    return code;
}

// A character, a word (with the blanks after it) or the whole line.
gchar* getStringAt(
    AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const std::string& value = textOf(text);
    int count = characterCount(value, value.size());
    offset = std::clamp(offset, 0, count);
    // The default range, the whole text, is the answer for every granularity not handled below; a
    // field or label is treated as one line.
    int from = 0, to = count;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        // At the very end both ends equal count, which gives an empty string.
        from = offset;
        to = std::min(count, offset + 1);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        auto blank = [&](int i) { return getCharacterAt(text, i) == ' '; };
        from = offset;
        // Goes back to the nearest place where a blank is followed by a non-blank, the start of a
        // word. In "one  two", offset 6 stops at 5 and gives "two"; offset 4, on a blank, goes
        // back to 0 and gives "one  ". Blanks thus belong to the word before them.
        while (from > 0 && !(blank(from - 1) && !blank(from)))
            from--;
        to = offset;
        while (to < count && !blank(to))
            to++;
        while (to < count && blank(to))
            to++;
    }
    *start = from;
    *end = to;
    return substring(value, from, to);
}

gint getSelectionCount(AtkText*)
{
    return 0;
}

void initText(gpointer iface, gpointer)
{
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = getText;
    text->get_character_count = getCharacterCount;
    text->get_caret_offset = getCaretOffset;
    text->get_character_at_offset = getCharacterAt;
    text->get_string_at_offset = getStringAt;
    text->get_n_selections = getSelectionCount;
}

// ---- AtkEditableText: a field's text, set as pasted text is ----

void replaceText(void* object, int from, int to, const std::string& text)
{
    Node* node = nodeOf(object);
    if (!node || !isField(node->facts.role) || !node->facts.enabled)
        return;
    AccessibleRequest request;
    request.kind = AccessibleRequest::SetText;
    request.from = from;
    request.to = to;
    request.text = text;
    ask(node->key, request);
}

void setTextContents(AtkEditableText* text, const gchar* contents)
{
    // The end is given as 1 << 30, which stands for the end of the text whatever its length and
    // still fits an int; deleteText does the same for a negative end.
    replaceText(text, 0, 1 << 30, contents ? contents : "");
}

void insertText(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    if (!inserted || !position)
        return;
    // The length counts bytes; a negative one means the text runs to its terminating zero.
    std::string value = length < 0 ? std::string(inserted) : std::string(inserted, size_t(length));
    // The position afterwards moves by characters, not bytes: inserting "né", 3 bytes, at 4 leaves
    // it at 6.
    replaceText(text, *position, *position, value);
    *position += characterCount(value, value.size());
}

void deleteText(AtkEditableText* text, gint from, gint to)
{
    if (to < 0)
        to = 1 << 30;
    // An empty or reversed range asks for nothing.
    if (from < to)
        replaceText(text, from, to, "");
}

void initEditableText(gpointer iface, gpointer)
{
    auto* text = static_cast<AtkEditableTextIface*>(iface);
    text->set_text_contents = setTextContents;
    text->insert_text = insertText;
    text->delete_text = deleteText;
}

// ---- AtkValue: a slider's and a number's ----

const AccessibleFacts* valueFacts(AtkValue* value)
{
    Node* node = nodeOf(value);
    bool ranged = node
        && (node->facts.role == AccessibleRole::Slider
            || node->facts.role == AccessibleRole::SpinButton);
    return ranged ? &node->facts : nullptr;
}

// g_value_init wants a zeroed GValue, so the caller must hand in one that holds nothing yet.
void setDouble(GValue* value, double number)
{
    gAtk->g_value_init(value, G_TYPE_DOUBLE);
    gAtk->g_value_set_double(value, number);
}

// The value, the limits or the step, in a GValue.
template<double AccessibleFacts::*number>
void getNumber(AtkValue* value, GValue* out)
{
    const AccessibleFacts* facts = valueFacts(value);
    setDouble(out, facts ? facts->*number : 0);
}

void setValue(AtkValue* value, gdouble number)
{
    Node* node = nodeOf(value);
    if (!valueFacts(value) || !node->facts.enabled)
        return;
    AccessibleRequest request;
    request.kind = AccessibleRequest::SetValue;
    request.value = number;
    ask(node->key, request);
}

gboolean setCurrentValue(AtkValue* value, const GValue* number)
{
    // Only a double is accepted. The type is read straight from the GValue because GLib's checking
    // macro would call into the library.
    if (!valueFacts(value) || !number || number->g_type != G_TYPE_DOUBLE)
        return FALSE;
    setValue(value, gAtk->g_value_get_double(number));
    return TRUE;
}

// Either result may be left out by passing null. There is no wording for the value, so text is
// always set to null.
void getValueAndText(AtkValue* value, gdouble* number, gchar** text)
{
    const AccessibleFacts* facts = valueFacts(value);
    if (number)
        *number = facts ? facts->value : 0;
    if (text)
        *text = nullptr;
}

AtkRange* getRange(AtkValue* value)
{
    const AccessibleFacts* facts = valueFacts(value);
    // The range is newly made and belongs to the caller.
    return facts ? gAtk->atk_range_new(facts->minimum, facts->maximum, nullptr) : nullptr;
}

gdouble getIncrement(AtkValue* value)
{
    const AccessibleFacts* facts = valueFacts(value);
    return facts ? facts->step : 0;
}

void initValue(gpointer iface, gpointer)
{
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_current_value = getNumber<&AccessibleFacts::value>;
    value->get_maximum_value = getNumber<&AccessibleFacts::maximum>;
    value->get_minimum_value = getNumber<&AccessibleFacts::minimum>;
    value->get_minimum_increment = getNumber<&AccessibleFacts::step>;
    value->set_current_value = setCurrentValue;
    value->get_value_and_text = getValueAndText;
    value->get_range = getRange;
    value->get_increment = getIncrement;
    value->set_value = setValue;
}

// ---- AtkSelection: a combo box's marked item, among its list's items ----

Node* listOf(Node* combo)
{
    // setItems puts the List in as a combo box's only child, so the first child is the list. Null
    // covers both a defunct object and a control without one.
    return combo && !combo->children.empty() ? combo->children[0] : nullptr;
}

// Marking an item is the same Pick request as clicking it. The index counts among the items last
// read; the mark moves only once the loop's thread has acted and the windows are read again.
gboolean addSelection(AtkSelection* selection, gint index)
{
    Node* node = nodeOf(selection);
    if (!node || index < 0 || size_t(index) >= node->facts.items.size() || !node->facts.enabled)
        return FALSE;
    AccessibleRequest request;
    request.kind = AccessibleRequest::Pick;
    request.index = index;
    ask(node->key, request);
    return TRUE;
}

gboolean clearSelection(AtkSelection*)
{
    return FALSE; // a pop-up menu always has its marked item
}

AtkObject* refSelection(AtkSelection* selection, gint index)
{
    Node* node = nodeOf(selection);
    Node* list = listOf(node);
    // At most one item is marked, so index, which counts among the marked ones, can only be 0. The
    // marked item's own place comes from facts.selected and is checked against the list before
    // use.
    if (!list || index != 0 || node->facts.selected < 0
        || size_t(node->facts.selected) >= list->children.size())
        return nullptr;
    return static_cast<AtkObject*>(
        (gAtk->g_object_ref)(list->children[size_t(node->facts.selected)]->object));
}

gint getSelectedCount(AtkSelection* selection)
{
    Node* node = nodeOf(selection);
    return node && node->facts.selected >= 0 ? 1 : 0;
}

gboolean isChildSelected(AtkSelection* selection, gint index)
{
    Node* node = nodeOf(selection);
    // Unlike in refSelection, index here is an item's place in the list, so it is compared with
    // selected directly. The test for a negative index keeps -1 from matching when nothing is
    // marked.
    return node && index >= 0 && index == node->facts.selected;
}

void initSelection(gpointer iface, gpointer)
{
    auto* selection = static_cast<AtkSelectionIface*>(iface);
    selection->add_selection = addSelection;
    selection->clear_selection = clearSelection;
    selection->ref_selection = refSelection;
    selection->get_selection_count = getSelectedCount;
    selection->is_child_selected = isChildSelected;
}

// AtkWindow has signals but no functions to fill in. The interface is still needed, because frames
// can emit "create", "destroy", "activate" and "deactivate" only if their type has it.
void initWindow(gpointer, gpointer)
{
}

// ---- The types ----

enum TypeIndex {
    kPlain,
    kFrame,
    kLabel,
    kField,
    kPressable,
    kSlider,
    kSpin,
    kCombo,
    kItem,
    kTypeCount
};
GType gTypes[kTypeCount];

// Must run once, before the first makeNode: type names are unique in GObject's type system, and
// makeNode looks its types up in gTypes.
void registerTypes()
{
    GTypeInfo base{};
    base.class_size = sizeof(AtkObjectClass);
    base.class_init = initObjectClass;
    base.instance_size = sizeof(KnobworkAccessible);
    gTypes[kPlain] = gAtk->g_type_register_static(
        gAtk->atk_object_get_type(), "KnobworkAccessible", &base, GTypeFlags(0));
    struct Interface {
        GType (*type)();
        GInterfaceInitFunc init;
    };
    const Interface component{gAtk->atk_component_get_type, initComponent};
    const Interface window{gAtk->atk_window_get_type, initWindow};
    const Interface text{gAtk->atk_text_get_type, initText};
    const Interface editable{gAtk->atk_editable_text_get_type, initEditableText};
    const Interface action{gAtk->atk_action_get_type, initAction};
    const Interface value{gAtk->atk_value_get_type, initValue};
    const Interface selection{gAtk->atk_selection_get_type, initSelection};
    struct Kind {
        TypeIndex index;
        const char* name;
        std::vector<Interface> interfaces;
    };
    // The interfaces decide what a tool may ask of an object. A spin button is both a text field
    // and a value; an item offers only its click, so it has no position to report.
    const Kind kinds[] = {
        {kFrame, "KnobworkFrame", {component, window}},
        {kLabel, "KnobworkLabel", {component, text}},
        {kField, "KnobworkField", {component, text, editable}},
        {kPressable, "KnobworkPressable", {component, action}},
        {kSlider, "KnobworkSlider", {component, value}},
        {kSpin, "KnobworkSpin", {component, text, editable, value}},
        {kCombo, "KnobworkCombo", {component, selection}},
        {kItem, "KnobworkItem", {action}},
    };
    // No class_init: the functions set for the base type are inherited, and only the interfaces
    // differ.
    GTypeInfo derived{};
    derived.class_size = sizeof(AtkObjectClass);
    derived.instance_size = sizeof(KnobworkAccessible);
    for (const Kind& kind : kinds) {
        GType type
            = gAtk->g_type_register_static(gTypes[kPlain], kind.name, &derived, GTypeFlags(0));
        for (const Interface& interface : kind.interfaces) {
            GInterfaceInfo info{};
            info.interface_init = interface.init;
            // Interfaces have to be added before the type's class is first made, which happens
            // with its first instance.
            gAtk->g_type_add_interface_static(type, interface.type(), &info);
        }
        gTypes[kind.index] = type;
    }
}

// The role counts only for controls. An object's type cannot change once made, so a control whose
// role changes needs a new node; updateFrame compares roles for that reason.
TypeIndex typeFor(NodeKind kind, AccessibleRole role)
{
    switch (kind) {
        case NodeKind::Frame:
            return kFrame;
        case NodeKind::Item:
            return kItem;
        case NodeKind::Control:
            break;
        default:
            return kPlain;
    }
    switch (role) {
        case AccessibleRole::Label:
            return kLabel;
        case AccessibleRole::Text:
        case AccessibleRole::PasswordText:
            return kField;
        case AccessibleRole::PushButton:
        case AccessibleRole::CheckBox:
        case AccessibleRole::RadioButton:
            return kPressable;
        case AccessibleRole::Slider:
            return kSlider;
        case AccessibleRole::SpinButton:
            return kSpin;
        case AccessibleRole::ComboBox:
            return kCombo;
        default:
            return kPlain;
    }
}

// Sets the way up only: the caller puts the node into its parent's children, at the moment that
// suits the announcement.
Node* makeNode(NodeKind kind, Node* parent, AccessibleRole role = AccessibleRole::Group)
{
    Node* node = new Node;
    node->kind = kind;
    node->parent = parent;
    node->facts.role = role;
    node->object
        = static_cast<AtkObject*>(gAtk->g_object_new(gTypes[typeFor(kind, role)], nullptr));
    // Until this line the object answers as a defunct one would.
    reinterpret_cast<KnobworkAccessible*>(node->object)->node = node;
    return node;
}

// The node and everything inside it go; a tool that still holds one of
// their objects finds it defunct.
void dropNode(Node* node)
{
    for (Node* child : node->children)
        dropNode(child);
    // Cleared before the notice goes out, so a tool that asks back at once finds the object
    // defunct. The node's reference goes last, which keeps the object alive through the notice.
    reinterpret_cast<KnobworkAccessible*>(node->object)->node = nullptr;
    gAtk->atk_object_notify_state_change(node->object, ATK_STATE_DEFUNCT, TRUE);
    gAtk->g_object_unref(node->object);
    delete node;
}

// ---- Reading the windows again, and telling the tools what changed ----

void childAdded(Node* parent, int index)
{
    gAtk->g_signal_emit_by_name(parent->object, "children-changed::add", guint(index),
        parent->children[size_t(index)]->object);
}

// The child is passed along because it is no longer in children. Call this before dropNode, while
// its object is sure to exist.
void childRemoved(Node* parent, int index, Node* child)
{
    gAtk->g_signal_emit_by_name(
        parent->object, "children-changed::remove", guint(index), child->object);
}

// A combo box's list of items, or a bar's items, made anew from its facts.
void setItems(Node* control, bool announce)
{
    Node* holder = control;
    if (control->facts.role == AccessibleRole::ComboBox) {
        // The List is made once and kept when the items change, so a tool holding it sees its
        // children change rather than the list disappear.
        if (control->children.empty())
            control->children.push_back(makeNode(NodeKind::List, control));
        holder = control->children[0];
    } else if (control->facts.role != AccessibleRole::MenuBar) {
        return;
    }
    // From the last to the first, so each index announced is still right when it is sent. The item
    // leaves children before the signal, so the count agrees with what tools are told.
    for (int i = int(holder->children.size()); i-- > 0;) {
        Node* item = holder->children[size_t(i)];
        holder->children.erase(holder->children.begin() + i);
        if (announce)
            childRemoved(holder, i, item);
        dropNode(item);
    }
    // Items go in one at a time, each announced as the last child: with two already there, the
    // third is announced at 2.
    for (const std::string& label : control->facts.items) {
        Node* item = makeNode(NodeKind::Item, holder);
        item->facts.name = label;
        holder->children.push_back(item);
        if (announce)
            childAdded(holder, int(holder->children.size()) - 1);
    }
}

void notifyState(Node* node, AtkStateType state, bool on)
{
    gAtk->atk_object_notify_state_change(node->object, state, on ? TRUE : FALSE);
}

// The focus moves last, losses before gains, so a reader hears the new
// control after everything else that changed.
struct FocusMoves {
    std::vector<Node*> lost, gained;
};

// The new facts are stored before anything is emitted, because a tool may read the object back
// from inside a signal. Focus changes are only collected in focus, for readWindows to announce at
// the end.
void updateControl(Node* node, AccessibleFacts facts, FocusMoves* focus)
{
    AccessibleFacts old = std::move(node->facts);
    node->facts = std::move(facts);
    const AccessibleFacts& now = node->facts;
    if (old.name != now.name)
        gAtk->g_object_notify(reinterpret_cast<GObject*>(node->object), "accessible-name");
    if (old.text != now.text) {
        // What lies between the common start and end was replaced. A
        // password's bullets are all alike: where its text changed cannot be
        // told from them, so the whole of it is.
        bool whole = now.role == AccessibleRole::PasswordText;
        size_t head = 0;
        // Compares bytes. From "abcd" to "abXcd" head and tail both end at 2, and only "X" is
        // announced, inserted at 2.
        while (!whole && head < old.text.size() && head < now.text.size()
            && old.text[head] == now.text[head])
            head++;
        // Characters may share their first byte: "é" (C3 A9) and "è" (C3 A8) match for one byte.
        // Stepping back off the continuation byte puts head at 0, so whole characters are
        // announced. At the end of the text the string yields a zero byte, which stops the loop.
        while (head > 0 && (static_cast<unsigned char>(old.text[head]) & 0xc0) == 0x80)
            head--;
        size_t tail = 0;
        // The limit leaves out what head has taken, so the two parts cannot overlap: from "aa" to
        // "aaa" head is 2, tail stays 0 and one "a" is inserted at 2.
        while (!whole && tail < old.text.size() - head && tail < now.text.size() - head
            && old.text[old.text.size() - 1 - tail] == now.text[now.text.size() - 1 - tail])
            tail++;
        // The same at the other end: "é" (C3 A9) and "ĩ" (C4 A9) share their last byte, and a tail
        // beginning on a continuation byte is shortened until it begins on a whole character.
        while (tail > 0
            && (static_cast<unsigned char>(old.text[old.text.size() - tail]) & 0xc0) == 0x80)
            tail--;
        int at = characterCount(old.text, head);
        std::string removed = old.text.substr(head, old.text.size() - head - tail);
        std::string inserted = now.text.substr(head, now.text.size() - head - tail);
        // The removal goes first, and both signals carry the same offset, which is right for the
        // insertion because the removed part is gone by then. Offsets and lengths are in
        // characters.
        if (!removed.empty())
            gAtk->g_signal_emit_by_name(node->object, "text-remove", gint(at),
                gint(characterCount(removed, removed.size())), removed.c_str());
        if (!inserted.empty())
            gAtk->g_signal_emit_by_name(node->object, "text-insert", gint(at),
                gint(characterCount(inserted, inserted.size())), inserted.c_str());
    }
    // Sent after a change of text even if the caret's number is the same, since the characters
    // around it may differ.
    if (isField(now.role) && (old.caret != now.caret || old.text != now.text))
        gAtk->g_signal_emit_by_name(node->object, "text-caret-moved", gint(now.caret));
    if (old.checked != now.checked)
        notifyState(node, ATK_STATE_CHECKED, now.checked);
    if (old.enabled != now.enabled) {
        notifyState(node, ATK_STATE_ENABLED, now.enabled);
        notifyState(node, ATK_STATE_SENSITIVE, now.enabled);
    }
    if (old.isDefault != now.isDefault)
        notifyState(node, ATK_STATE_DEFAULT, now.isDefault);
    if (old.value != now.value || old.minimum != now.minimum || old.maximum != now.maximum)
        gAtk->g_object_notify(reinterpret_cast<GObject*>(node->object), "accessible-value");
    // Before the mark is looked at, so that listOf below already holds the new items.
    if (old.items != now.items)
        setItems(node, true);
    if (old.selected != now.selected) {
        Node* list = node->facts.role == AccessibleRole::ComboBox ? listOf(node) : nullptr;
        // With new items there is nothing to switch: their nodes were just made and report their
        // state when asked. Only a list that stayed the same has one item losing the mark and
        // another gaining it.
        if (list && old.items == now.items) {
            if (old.selected >= 0 && size_t(old.selected) < list->children.size())
                notifyState(list->children[size_t(old.selected)], ATK_STATE_SELECTED, false);
            if (now.selected >= 0 && size_t(now.selected) < list->children.size())
                notifyState(list->children[size_t(now.selected)], ATK_STATE_SELECTED, true);
        }
        gAtk->g_signal_emit_by_name(node->object, "selection-changed");
    }
    if (old.focused != now.focused)
        (now.focused ? focus->gained : focus->lost).push_back(node);
}

// Announces nothing, not even the items, because tools do not know the control yet; updateFrame
// announces it whole once it is in place.
Node* makeControl(Node* frame, const AccessibleControl& control)
{
    Node* node = makeNode(NodeKind::Control, frame, control.facts.role);
    node->key = control.serial;
    node->facts = control.facts;
    setItems(node, false);
    return node;
}

// The frame's controls as read now: the nodes of those still there (of the
// same role) are kept, and announced as they change; the others go.
void updateFrame(Node* frame, AccessibleWindow window, bool announce, FocusMoves* focus)
{
    // Taken out first, so the window stored in the frame carries no second copy of its controls.
    std::vector<AccessibleControl> controls = std::move(window.controls);
    if (announce && frame->window.title != window.title)
        gAtk->g_object_notify(reinterpret_cast<GObject*>(frame->object), "accessible-name");
    bool wasActive = frame->window.active;
    frame->window = std::move(window);
    if (announce && wasActive != frame->window.active) {
        notifyState(frame, ATK_STATE_ACTIVE, frame->window.active);
        gAtk->g_signal_emit_by_name(
            frame->object, frame->window.active ? "activate" : "deactivate");
    }
    // The usual case: the same controls in the same order. Each is then updated in place, without
    // matching nodes or changing children.
    bool same = controls.size() == frame->children.size();
    for (size_t i = 0; same && i < controls.size(); i++)
        same = controls[i].serial == frame->children[i]->key
            && controls[i].facts.role == frame->children[i]->facts.role;
    if (same) {
        for (size_t i = 0; i < controls.size(); i++)
            updateControl(frame->children[i], std::move(controls[i].facts), focus);
        return;
    }
    // From here the children are rebuilt in the order just read. A control that merely changed its
    // place keeps its node and object, and no removal or addition is announced for it.
    std::vector<Node*> old = std::move(frame->children);
    frame->children.clear();
    std::vector<bool> kept(old.size(), false);
    std::vector<bool> fresh;
    for (AccessibleControl& control : controls) {
        Node* node = nullptr;
        for (size_t i = 0; i < old.size() && !node; i++) {
            // The kept mark gives each old node to one control at most, even if a serial came
            // twice.
            if (!kept[i] && old[i]->key == control.serial
                && old[i]->facts.role == control.facts.role) {
                kept[i] = true;
                node = old[i];
            }
        }
        fresh.push_back(node == nullptr);
        if (node)
            updateControl(node, std::move(control.facts), focus);
        else
            node = makeControl(frame, control);
        frame->children.push_back(node);
    }
    // By old positions, from the last to the first, so that removing one does not shift the
    // indexes still to be announced.
    for (size_t i = old.size(); i-- > 0;) {
        if (kept[i])
            continue;
        if (announce)
            childRemoved(frame, int(i), old[i]);
        dropNode(old[i]);
    }
    // After the removals, in rising order and with the final positions, so each index is right
    // given the additions before it.
    for (size_t i = 0; i < fresh.size(); i++) {
        if (fresh[i] && announce)
            childAdded(frame, int(i));
        // A new node never went through updateControl, so its focus has to be noted here. This
        // does not depend on announce: a new window's focused control is announced by readWindows
        // after the window itself.
        if (fresh[i] && frame->children[i]->facts.focused)
            focus->gained.push_back(frame->children[i]);
    }
}

// True while a reading waits on the bridge's thread. The loop's thread sets it and the bridge's
// thread clears it, so at most one reading is queued.
std::atomic<bool> gReadQueued{false};

// Reads the windows and brings the tree up to date; announce tells the
// tools what changed (not on the first reading, before the bridge runs).
void readWindows(bool announce)
{
    std::vector<AccessibleWindow> windows;
    bool read = false;
    // Only the reading itself is under the exit's lock. The signals below run outside it, so a
    // tool's request made in answer to one can pass through ask.
    unlessEnding([&] {
        windows = readAccessibleWindows();
        read = true;
    });
    // The exit has begun: the tree stays as last read, rather than looking as if every window had
    // closed.
    if (!read)
        return;
    FocusMoves focus;
    std::vector<Node*> old = std::move(gRoot->children);
    gRoot->children.clear();
    std::vector<bool> kept(old.size(), false);
    std::vector<Node*> opened;
    for (AccessibleWindow& window : windows) {
        Node* frame = nullptr;
        for (size_t i = 0; i < old.size() && !frame; i++) {
            // Windows are matched by id, so a window still open keeps its frame and its objects
            // from one reading to the next.
            if (!kept[i] && old[i]->key == window.id) {
                kept[i] = true;
                frame = old[i];
            }
        }
        if (!frame) {
            frame = makeNode(NodeKind::Frame, gRoot);
            frame->key = window.id;
            opened.push_back(frame);
        }
        // A frame made in this round was just put at the end of opened, so comparing with the last
        // one is enough.
        bool isNew = !opened.empty() && opened.back() == frame;
        // A new window is filled in silence, and announced below as one added child.
        updateFrame(frame, std::move(window), announce && !isNew, &focus);
        gRoot->children.push_back(frame);
    }
    for (size_t i = old.size(); i-- > 0;) {
        if (kept[i])
            continue;
        // The frame is still whole at this point, so a tool can read it while hearing of its
        // removal; dropNode makes it defunct afterwards.
        if (announce) {
            childRemoved(gRoot, int(i), old[i]);
            gAtk->g_signal_emit_by_name(old[i]->object, "destroy");
        }
        dropNode(old[i]);
    }
    if (announce) {
        for (Node* frame : opened) {
            // All frames are in place by now, so indexIn gives the final position.
            childAdded(gRoot, indexIn(frame));
            gAtk->g_signal_emit_by_name(frame->object, "create");
            if (frame->window.active)
                gAtk->g_signal_emit_by_name(frame->object, "activate");
        }
        // The nodes collected are kept or newly made ones, never dropped ones, so the pointers
        // still hold here.
        for (Node* node : focus.lost)
            notifyState(node, ATK_STATE_FOCUSED, false);
        for (Node* node : focus.gained)
            notifyState(node, ATK_STATE_FOCUSED, true);
    }
}

gboolean readQueued(gpointer)
{
    // Cleared before reading, not after: a change that comes while the windows are being read then
    // queues another reading instead of being missed.
    gReadQueued = false;
    readWindows(true);
    return G_SOURCE_REMOVE;
}

// Runs on the loop's thread before each wait: whatever changed in this turn
// is read once, however many turns pass before the bridge's thread gets to
// it.
void afterLoopTurn(void*)
{
    // exchange gives the old value, so only the first turn since the last reading queues one.
    // g_idle_add may be called from any thread; readQueued then runs on the bridge's.
    if (!gReadQueued.exchange(true))
        gAtk->g_idle_add(readQueued, nullptr);
}

// Registered once the host layer is up, so it runs before any of the host
// layer's own destructors.
void stopReading()
{
    // Waits until a step under way has finished, which holds the exit up until the host layer is
    // no longer in use.
    std::lock_guard<std::mutex> guard(exitMutex());
    gStopped = true;
}

AtkObject* getRoot()
{
    return gRoot->object;
}

const gchar* getToolkitName()
{
    return "knobwork";
}

const gchar* getToolkitVersion()
{
    return KNOBWORK_VERSION;
}

void runBridge()
{
    // Named, so that a look at the process tells whether the bridge runs.
    pthread_setname_np(pthread_self(), "a11y bridge");
    // Without a running bus or the library the thread just ends, with nothing registered and no
    // check added to the loop.
    if (!accessibilityBusRuns())
        return;
    gAtk = atkLibrary();
    if (!gAtk)
        return;
    registerTypes();
    // The reference to the class is kept for good: the functions set on it must stay in force as
    // long as ATK may ask for the root.
    auto* util = static_cast<AtkUtilClass*>(gAtk->g_type_class_ref(gAtk->atk_util_get_type()));
    util->get_root = getRoot;
    util->get_toolkit_name = getToolkitName;
    util->get_toolkit_version = getToolkitVersion;
    gRoot = makeNode(NodeKind::Application, nullptr);
    atexit(stopReading);
    // The root and the first reading come before the adaptor starts, so it finds a complete tree
    // and there is no one to announce to yet.
    readWindows(false);
    if (gAtk->atk_bridge_adaptor_init(nullptr, nullptr) != 0)
        return;
    // The check belongs to FLTK's loop and is added on its thread. It comes last, so no reading is
    // queued unless the adaptor has started.
    unlessEnding([] { runOnLoopThread([] { Fl::add_check(afterLoopTurn); }); });
    // Runs the queued readings and the tools' calls on this thread. Nothing here quits the loop,
    // so the thread lasts until the process ends.
    gAtk->g_main_loop_run(gAtk->g_main_loop_new(nullptr, FALSE));
}

} // namespace

// Call it from one thread: started is a plain flag without a lock. It is set before the bus is
// looked for, so a first call that finds none is not tried again.
void startAccessibility()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    if (!accessibilityBusMayRun())
        return;
    // Nobody joins the thread, which is why the exit has to be kept apart from it by stopReading
    // and unlessEnding.
    std::thread(runBridge).detach();
}

} // namespace host

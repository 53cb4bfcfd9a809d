// The element model: keyword lookup, which keys each kind accepts, the
// conversion of every value, and the defaults that flow from the panel into
// the elements it creates.
#include "TreeDump.h"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/ElementKinds.h"
#include "description/Keys.h"
#include "description/LabelElem.h"
#include "description/MenuElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The element calls take unsigned characters, as libyaml delivers its scalars. The pointer stays
// the same and nothing is copied, which the test comparing stored addresses depends on.
const unsigned char* u(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// Elements are never freed; the tests keep theirs reachable, as the reader
// keeps its own.
PanelElem* newPanel()
{
    // The vector is allocated and never deleted, so it is not destroyed at exit and its panels,
    // with the children they hold, stay reachable until the process ends.
    static std::vector<PanelElem*>* panels = new std::vector<PanelElem*>;
    panels->push_back(new PanelElem);
    return panels->back();
}

// A child of each kind, made by the panel as the reader makes them.
template<class Kind>
Kind* newChild(const char* keyword)
{
    // The cast is unchecked: the keyword has to name the very kind given as the template argument,
    // since a mismatch would be undefined behaviour. The panel is not returned, but the child's
    // parent field leads back to it.
    return static_cast<Kind*>(newPanel()->AddElem(u(keyword)));
}

// The table and the lookup are checked against each other in both directions, code to word and
// word to code, so a keyword inserted at the wrong place in either one fails.
TEST(KeysTest, EveryKeywordHasItsCodeAndOtherWordsHaveNone)
{
    // The position of a word in this list is its code, so the order matters as much as the
    // spelling.
    const char* const expected[] = {"panel", "title", "cancel", "done", "width", "height", "pos",
        "label", "init", "div", "min", "max", "items", "textcontrol", "menu", "button", "checkbox",
        "slider", "password", "status", "timeout", "name", "radio", "number", "step", "digits",
        "file", "date", "mode", "filter", "tip"};
    // A keyword added without its word here fails, rather than reading past the list.
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), size_t(KEY_COUNT));
    for (int code = 0; code < KEY_COUNT; code++) {
        EXPECT_STREQ(Keys[code], expected[code]);
        EXPECT_EQ(getKey(u(expected[code])), code) << expected[code];
    }
    // The table has one entry more than there are keywords, a null that ends it.
    EXPECT_EQ(Keys[KEY_COUNT], nullptr);
    // Near misses: another case, a longer word, a prefix, nothing, and blanks before or after. The
    // match is exact, and KEY_COUNT stands for "no keyword".
    for (const char* word : {"Title", "titles", "tit", "", " pos", "label "})
        EXPECT_EQ(getKey(u(word)), KEY_COUNT) << '"' << word << '"';
}

TEST(ElementTest, EachKindStartsWithItsDefaults)
{
    // Every kind the table knows, so that a new kind needs its line here.
    PanelElem* panel = newPanel();
    // Children are added in the order of the ElementKinds table, and the expected dump lists them
    // in that same order. The panel is left out because its keyword makes no child.
    for (const ElementKind& kind : ElementKinds)
        if (kind.type != ELEM_PANEL)
            panel->AddKey(u(Keys[kind.keyword]));
    EXPECT_EQ(dumpTree(panel),
        "panel place=2 off=0,0 size=100x20 label=null cancel=\"CANCEL\" done=\"DONE\""
        " at=100,100 div=-1 min=0 max=100\n"
        "textcontrol place=2 off=0,0 size=100x20 label=null init=null div=50\n"
        "menu place=2 off=0,0 size=100x20 label=null items=[] init=0\n"
        "label place=2 off=0,0 size=100x20 label=null\n"
        "button place=2 off=0,0 size=100x20 label=null pressed=0 done=0\n"
        "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"
        "slider place=2 off=0,0 size=100x20 label=null min=0 max=100 init=50\n"
        "password place=2 off=0,0 size=100x20 label=null init=null div=50\n"
        "radio place=2 off=0,0 size=100x20 label=null items=[] init=0\n"
        "number place=2 off=0,0 size=100x20 label=null min=0 max=100 step=1 digits=0 init=0 "
        "div=50\n"

        "file place=2 off=0,0 size=100x20 label=null init=null div=50 mode=0 filter=null\n"
        "date place=2 off=0,0 size=100x20 label=null init=null div=50\n");
    // A fresh child points back to its panel, while its state fields are zero and it has no
    // control yet.
    for (int32 i = 0; i < panel->children.CountItems(); i++) {
        auto child = static_cast<Element*>(panel->children.ItemAt(i));
        EXPECT_EQ(child->parent, panel);
        EXPECT_EQ(child->state, 0);
        EXPECT_EQ(child->savedState, 0);
        EXPECT_EQ(child->control, nullptr);
    }
    EXPECT_EQ(panel->parent, nullptr);
    EXPECT_EQ(panel->type, ELEM_PANEL);

    // Made directly, a kind keeps its own defaults, not the panel's.
    SliderElem slider(panel);
    EXPECT_EQ(slider.type, ELEM_SLIDER);
    EXPECT_EQ(slider.parent, panel);
    // Placement and size show the difference from the children above: their place=2 and 100x20
    // were copied from the panel when it added them, not set by the kind itself. The range 0 to
    // 100 with its start value 50 is the slider's own.
    EXPECT_EQ(slider.placement, PLACE_NONE);
    EXPECT_EQ(slider.width, 0);
    EXPECT_EQ(slider.minValue, 0);
    EXPECT_EQ(slider.maxValue, 100);
    EXPECT_EQ(slider.initValue, 50);
}

// Which keys each kind accepts, one character per key in code order, then a
// word that is no keyword: A accepted, - refused.
TEST(ElementTest, EachKindAcceptsItsOwnKeysAndTheBaseKeys)
{
    // The keyword names the row's kind, and null stands for the panel, which is the root and is
    // not made from a keyword.
    struct Case {
        const char* keyword;
        const char* accepted;
    };
    // Marks are read by position. In the button's row the first A is at index 3, done, and the one
    // at index 19 is status. The label's row shows the keys shared by the child kinds: width,
    // height, pos, label, name and tip. The panel is different, as it refuses name and tip. A menu
    // refuses items when it comes as a pair with a text value, though the reader accepts a list
    // there.
    const Case cases[] = {
        // panel title cancel done width height pos label init div min max items
        // tc menu button cb slider password status timeout name radio number
        // step digits file date mode filter tip, then other
        {nullptr, "AAAAAAAA-AAA-AAAAAA-A-AA--AA----"},
        {"textcontrol", "----AAAAAA-----------A--------A-"},
        {"menu", "----AAAAA------------A--------A-"},
        {"label", "----AAAA-------------A--------A-"},
        {"button", "---AAAAA-----------A-A--------A-"},
        {"checkbox", "----AAAAA------------A--------A-"},
        {"slider", "----AAAAA-AA---------A--------A-"},
        {"password", "----AAAAAA-----------A--------A-"},
        {"radio", "----AAAAA------------A--------A-"},
        {"number", "----AAAAAAAA---------A--AA----A-"},
        {"file", "----AAAAAA-----------A------AAA-"},
        {"date", "----AAAAAA-----------A--------A-"},
    };
    for (const Case& c : cases) {
        // An assertion that ends the test, because the loop below would index past the end of a
        // row that is too short.
        ASSERT_EQ(strlen(c.accepted), size_t(KEY_COUNT + 1)) << "one mark per key, then other";
        // The loop runs one step past the last code, to the mark for a word that is no keyword.
        for (int code = 0; code <= KEY_COUNT; code++) {
            const char* key = code < KEY_COUNT ? Keys[code] : "other";
            const char* kind = c.keyword != nullptr ? c.keyword : "panel";
            // A new panel for each key keeps the effect of one pair from hiding or changing that
            // of the next.
            PanelElem* panel = newPanel();
            Element* element = c.keyword != nullptr ? panel->AddElem(u(c.keyword)) : panel;
            std::string before = dumpTree(panel);
            bool accepted = c.accepted[code] == 'A';
            // The value 7 is usable as a number and as a text, so acceptance depends on the key
            // alone.
            EXPECT_EQ(element->AddPair(u(key), u("7")), accepted) << kind << " " << key;
            // A refusal must also be without effect: the dump of the whole tree, the panel
            // included, stays as it was.
            if (!accepted) {
                EXPECT_EQ(dumpTree(panel), before) << kind << " " << key;
            }

            // Only the panel has children, and only the keywords of the
            // kinds (those of the rows below the panel's) make them.
            bool makesChild = false;
            // The rows double as the list of declaring keywords. For the panel, "menu" matches the
            // menu's row and must make a child, while "width" matches none. For a child kind the
            // answer is no whatever the key.
            for (const Case& declaring : cases)
                makesChild = makesChild
                    || (c.keyword == nullptr && declaring.keyword != nullptr
                        && strcmp(declaring.keyword, key) == 0);
            // Counted here and not before AddPair, because on the panel that call may already have
            // added a child for the same keyword.
            int32 children = panel->children.CountItems();
            Element* child = element->AddKey(u(key));
            EXPECT_EQ(child != nullptr, makesChild) << kind << " AddKey " << key;
            EXPECT_EQ(panel->children.CountItems(), children + (makesChild ? 1 : 0));
            if (makesChild) {
                // New children go to the end of the list, which keeps them in the order of
                // declaration.
                EXPECT_EQ(panel->children.LastItem(), child);
                EXPECT_STREQ(kindOf(child->type).name, key);
            }
        }
    }
    // A row for every kind, so that a new kind's keys are checked too.
    for (const ElementKind& kind : ElementKinds) {
        bool found = false;
        // The panel's row has no keyword and is looked up as KEY_COUNT, which is also the keyword
        // expected of the panel's entry in ElementKinds.
        for (const Case& c : cases)
            found = found
                || (c.keyword != nullptr ? getKey(u(c.keyword)) : KEY_COUNT) == kind.keyword;
        EXPECT_TRUE(found) << kind.name;
    }
}

TEST(ElementTest, IntegerValuesReadAsAtoiAndSaturateOutOfRange)
{
    struct Case {
        const char* value;
        int32 expected;
    };
    // Leading white space and one sign are skipped, then digits are read up to the first other
    // character: "12px" is 12, and "- 5" is 0 because a blank follows the sign. Unlike atoi, whose
    // result is undefined out of range, values beyond 32 bits stop at the nearest limit.
    const Case cases[] = {
        {"12", 12},
        {" \t\n-7", -7},
        {"+3", 3},
        {"12px", 12},
        {"wide", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        LabelElem* label = newChild<LabelElem>("label");
        label->AddPair(u("width"), u(c.value));
        label->AddPair(u("height"), u(c.value));
        EXPECT_EQ(label->width, c.expected) << '"' << c.value << '"';
        EXPECT_EQ(label->height, c.expected) << '"' << c.value << '"';
        // The same texts go through a slider's init as well, since that key is handled by the kind
        // and not by the base element.
        SliderElem* slider = newChild<SliderElem>("slider");
        slider->AddPair(u("init"), u(c.value));
        EXPECT_EQ(slider->initValue, c.expected) << '"' << c.value << '"';
    }
}

TEST(ElementTest, RealValuesReadAsAtofAndOverflowToInfinity)
{
    struct Case {
        const char* value;
        float expected;
    };
    // Text after the number is dropped, a text with no number gives 0, and hexadecimal is
    // understood, so "0x10" is 16. 1e300 fits a double but not a float, and becomes infinity with
    // its sign kept.
    const Case cases[] = {
        {"12.5", 12.5f},
        {"abc", 0.0f},
        {"1e3", 1000.0f},
        {" -2", -2.0f},
        {"0x10", 16.0f},
        {"3.7px", 3.7f},
        {"1e300", HUGE_VALF},
        {"-1e300", -HUGE_VALF},
    };
    for (const Case& c : cases) {
        TextCtrlElem* text = newChild<TextCtrlElem>("textcontrol");
        text->AddPair(u("div"), u(c.value));
        EXPECT_EQ(text->divider, c.expected) << '"' << c.value << '"';
        PanelElem* panel = newPanel();
        // The panel stores the same conversion as a default for later elements, so its field holds
        // the raw value, negative ones included.
        panel->AddPair(u("div"), u(c.value));
        EXPECT_EQ(panel->defaultDivider, c.expected) << '"' << c.value << '"';
    }
}

TEST(ElementTest, PosValuesSetPlacementAndOffsets)
{
    // Every case starts from placement below and offsets 7, 8, so that a
    // value left unchanged shows.
    struct Case {
        std::string value;
        bool result;
        int32 placement, offsetX, offsetY;
    };
    // Words are split at blanks. A placement word comes first, perhaps with its alignment, and the
    // next two words fill the x and y offsets in turn. A word that is no number still uses up its
    // turn: in "below top 3" top does not combine with below, takes the place of x and leaves 7,
    // so 3 becomes y. "- 5" works the same way. The result is false when there is no word to read.
    // In the padded cases the 2 is character 127 with 125 blanks before it and is read, and
    // character 128 with 126 blanks and is not.
    const Case cases[] = {
        {"right top 10 -5", true, PLACE_RIGHT_AT_TOP, 10, -5},
        {"right 3", true, PLACE_RIGHT, 3, 8},
        {"right", true, PLACE_RIGHT, 7, 8},
        {"right top", true, PLACE_RIGHT_AT_TOP, 7, 8},
        {"right left", true, PLACE_RIGHT, 7, 8}, // left is no number there
        {"below left 3 4", true, PLACE_BELOW_AT_LEFT, 3, 4},
        {"below top 3", true, PLACE_BELOW, 7, 3}, // top is no number there
        {"10", true, PLACE_BELOW, 10, 8},         // placement kept
        {"12px", true, PLACE_BELOW, 12, 8},
        {"Right", true, PLACE_BELOW, 7, 8}, // not a keyword, not a number
        {"top 5", true, PLACE_BELOW, 7, 5},
        {"- 5", true, PLACE_BELOW, 7, 5},
        {"", false, PLACE_BELOW, 7, 8},
        {"    ", false, PLACE_BELOW, 7, 8},
        {"  right   1    2  ", true, PLACE_RIGHT, 1, 2},
        {"right\t5", true, PLACE_BELOW, 7, 8}, // a tab is no separator
        {"5\t6", true, PLACE_BELOW, 5, 8},
        {"right 1 2 3", true, PLACE_RIGHT, 1, 2},
        {"99999999999 -99999999999", true, PLACE_BELOW, INT32_MAX, INT32_MIN},
        // Only the first 127 characters are read.
        {"1" + std::string(125, ' ') + "2", true, PLACE_BELOW, 1, 2},
        {"1" + std::string(126, ' ') + "2", true, PLACE_BELOW, 1, 8},
        {std::string(127, ' ') + "right", false, PLACE_BELOW, 7, 8},
    };
    for (const Case& c : cases) {
        ButtonElem* button = newChild<ButtonElem>("button");
        // Numbers unlike the defaults of 0, so that an offset kept and an offset reset can be told
        // apart.
        button->offsetX = 7;
        button->offsetY = 8;
        EXPECT_EQ(button->getPos(c.value.c_str()), c.result) << '"' << c.value << '"';
        EXPECT_EQ(button->placement, c.placement) << '"' << c.value << '"';
        EXPECT_EQ(button->offsetX, c.offsetX) << '"' << c.value << '"';
        EXPECT_EQ(button->offsetY, c.offsetY) << '"' << c.value << '"';

        // "pos" given as a pair does the same and is always accepted.
        ButtonElem* paired = newChild<ButtonElem>("button");
        paired->offsetX = 7;
        paired->offsetY = 8;
        // The pair counts as handled even for a blank value, where getPos itself returns false.
        EXPECT_TRUE(paired->AddPair(u("pos"), u(c.value.c_str())));
        EXPECT_EQ(paired->placement, c.placement) << '"' << c.value << '"';
        EXPECT_EQ(paired->offsetX, c.offsetX) << '"' << c.value << '"';
    }
}

TEST(ElementTest, PanelValuesSetTheWindowPosition)
{
    // Every case starts from a window at 5, 6.
    struct Case {
        const char* value;
        bool result;
        float x, y;
    };
    // A missing or unreadable number gives 100 here, while in pos it leaves the field alone: "300"
    // moves y from 6 to 100. The old position survives only when the value has no word at all.
    // Further words are ignored, like the 7 in the fifth case.
    const Case cases[] = {
        {"300", true, 300, 100},
        {"300 400", true, 300, 400},
        {"x 50", true, 100, 50}, // a word that is no number gives 100
        {"right", true, 100, 100},
        {"-20 +30 7", true, -20, 30},
        {"  12px   3  ", true, 12, 3},
        {"", false, 5, 6},
        {"   ", false, 5, 6},
        {"99999999999 -99999999999", true, float(INT32_MAX), float(INT32_MIN)},
    };
    for (const Case& c : cases) {
        PanelElem* panel = newPanel();
        panel->windowX = 5;
        panel->windowY = 6;
        EXPECT_EQ(panel->getPanelPos(c.value), c.result) << '"' << c.value << '"';
        EXPECT_EQ(panel->windowX, c.x) << '"' << c.value << '"';
        EXPECT_EQ(panel->windowY, c.y) << '"' << c.value << '"';
        // As with pos, the key is accepted whether or not the value could be used.
        EXPECT_TRUE(panel->AddPair(u("panel"), u(c.value)));
    }
}

TEST(ElementTest, KindValuesConvertAsEachKindSays)
{
    // The last field is the child's line alone, since the panel's line is cut off before the
    // comparison.
    struct Case {
        const char* keyword;
        const char* key;
        const char* value;
        const char* line;
    };
    // A checkbox is checked by on, true, yes or y in the listed spellings, matched whole, so "on "
    // with a blank and "yess" leave it clear. A menu's init is read as an integer and lowered by
    // one: "two" reads as 0 and gives -1, 2147483648 saturates and gives 2147483646, and the
    // smallest integer stays put instead of wrapping round. A button's done is set by the mere
    // presence of the key, even with "no". A slider's init is not limited to its range, as 500
    // shows.
    const Case cases[] = {
        {"checkbox", "init", "on", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "On", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "ON", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "true", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "True", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "TRUE", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "yes", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "Yes", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "YES", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "y", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "Y", "checkbox place=2 off=0,0 size=100x20 label=null checked=1\n"},
        {"checkbox", "init", "on ", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", " yes", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "off", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "false",
            "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "no", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "n", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "1", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "t", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "yess", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"checkbox", "init", "ı", "checkbox place=2 off=0,0 size=100x20 label=null checked=0\n"},
        {"menu", "init", "1", "menu place=2 off=0,0 size=100x20 label=null items=[] init=0\n"},
        {"menu", "init", "0", "menu place=2 off=0,0 size=100x20 label=null items=[] init=-1\n"},
        {"menu", "init", "3", "menu place=2 off=0,0 size=100x20 label=null items=[] init=2\n"},
        {"menu", "init", "two", "menu place=2 off=0,0 size=100x20 label=null items=[] init=-1\n"},
        {"menu", "init", "-2147483648",
            "menu place=2 off=0,0 size=100x20 label=null items=[] init=-2147483648\n"},
        {"menu", "init", "2147483648",
            "menu place=2 off=0,0 size=100x20 label=null items=[] init=2147483646\n"},
        {"menu", "items", "a", "menu place=2 off=0,0 size=100x20 label=null items=[] init=0\n"},
        {"button", "done", "no",
            "button place=2 off=0,0 size=100x20 label=null pressed=0 done=1\n"},
        {"button", "done", "", "button place=2 off=0,0 size=100x20 label=null pressed=0 done=1\n"},
        {"slider", "min", "-5",
            "slider place=2 off=0,0 size=100x20 label=null min=-5 max=100 init=50\n"},
        {"slider", "max", "7",
            "slider place=2 off=0,0 size=100x20 label=null min=0 max=7 init=50\n"},
        {"slider", "init", "500",
            "slider place=2 off=0,0 size=100x20 label=null min=0 max=100 init=500\n"},
        {"textcontrol", "init", "Bob",
            "textcontrol place=2 off=0,0 size=100x20 label=null init=\"Bob\" div=50\n"},
        {"label", "label", "Hi", "label place=2 off=0,0 size=100x20 label=\"Hi\"\n"},
        {"label", "width", "wide", "label place=2 off=0,0 size=0x20 label=null\n"},
        {"label", "height", "-3", "label place=2 off=0,0 size=100x-3 label=null\n"},
    };
    for (const Case& c : cases) {
        PanelElem* panel = newPanel();
        Element* element = panel->AddElem(u(c.keyword));
        element->AddPair(u(c.key), u(c.value));
        std::string tree = dumpTree(panel);
        // The panel's line comes first in the dump, so everything after the first newline belongs
        // to the single child.
        EXPECT_EQ(tree.substr(tree.find('\n') + 1), c.line)
            << c.keyword << " " << c.key << ": \"" << c.value << '"';
    }
}

TEST(ElementTest, TextsAreStoredNotCopiedAndTheLastValueWins)
{
    PanelElem* panel = newPanel();
    const char* first = "First";
    const char* second = "Second";
    TextCtrlElem* text = static_cast<TextCtrlElem*>(panel->AddElem(u("textcontrol")));
    text->AddPair(u("label"), u(first));
    text->AddPair(u("init"), u(first));
    // Both sides are pointers, so this compares addresses and not characters. Whoever passes a
    // text must therefore keep it alive for as long as the tree is used.
    EXPECT_EQ(text->label, first);
    EXPECT_EQ(text->initText, first);
    text->AddPair(u("label"), u(second));
    EXPECT_EQ(text->label, second);

    // The panel's title lands in its label field, because the key label on a panel declares a
    // label element.
    panel->AddPair(u("title"), u(first));
    EXPECT_EQ(panel->label, first);
    panel->AddPair(u("cancel"), u(second));
    EXPECT_EQ(panel->cancelLabel, second);
}

TEST(ElementTest, PanelPairsDeclareElementsAndSetThePanel)
{
    PanelElem* panel = newPanel();
    // Keywords of kinds declare a child each time they appear, so there are two buttons. An empty
    // cancel or done turns the default label into null. The panel refuses init and items, and they
    // leave no trace in the dump.
    const char* pairs[][2] = {
        {"title", "Ask"},
        {"label", "Hello"},
        {"button", "Go"},
        {"button", "Again"},
        {"cancel", ""},
        {"done", ""},
        {"init", "3"},
        {"items", "x"},
    };
    for (auto& pair : pairs)
        panel->AddPair(u(pair[0]), u(pair[1]));
    EXPECT_EQ(dumpTree(panel),
        "panel place=2 off=0,0 size=100x20 label=\"Ask\" cancel=null done=null"
        " at=100,100 div=-1 min=0 max=100\n"
        "label place=2 off=0,0 size=100x20 label=\"Hello\"\n"
        "button place=2 off=0,0 size=100x20 label=\"Go\" pressed=0 done=0\n"
        "button place=2 off=0,0 size=100x20 label=\"Again\" pressed=0 done=0\n");

    PanelElem* named = newPanel();
    named->AddPair(u("cancel"), u("No"));
    named->AddPair(u("done"), u("Yes"));
    EXPECT_STREQ(named->cancelLabel, "No");
    EXPECT_STREQ(named->doneLabel, "Yes");
}

TEST(ElementTest, PanelDefaultsReachOnlyTheElementsDeclaredAfterThem)
{
    PanelElem* panel = newPanel();
    // Each letter is an element that takes the defaults in force when it is declared. C gets the
    // width 250 and, as div is still -1, half of that, 125. D gets 0, since zero counts as a given
    // divider and only a negative one asks for half the width. E starts at -1, the middle of -3
    // and 0 rounded toward zero. "below" changes the placement for F but keeps the offsets 4 and
    // -2. J does not take over nan: it shows 0, half of the width 0 that "wide" was read as.
    const char* pairs[][2] = {
        {"textcontrol", "A"},
        {"slider", "B"},
        {"width", "250"},
        {"height", "30"},
        {"pos", "right top 4 -2"},
        {"textcontrol", "C"},
        {"div", "0"},
        {"min", "-3"},
        {"max", "0"},
        {"textcontrol", "D"},
        {"slider", "E"},
        {"div", "-1"},
        {"min", "1"},
        {"max", "4"},
        {"pos", "below"},
        {"textcontrol", "F"},
        {"slider", "G"},
        {"div", "30"},
        {"min", "-5"},
        {"max", "0"},
        {"textcontrol", "H"},
        {"slider", "I"},
        {"div", "nan"},
        {"width", "wide"},
        {"textcontrol", "J"},
    };
    for (auto& pair : pairs)
        panel->AddPair(u(pair[0]), u(pair[1]));
    // A slider's own bounds do not move its start value.
    SliderElem* own = static_cast<SliderElem*>(panel->AddElem(u("slider")));
    own->AddPair(u("min"), u("200"));
    own->AddPair(u("max"), u("300"));
    EXPECT_EQ(dumpTree(panel),
        "panel place=2 off=4,-2 size=0x30 label=null cancel=\"CANCEL\" done=\"DONE\""
        " at=100,100 div=nan min=-5 max=0\n"
        "textcontrol place=2 off=0,0 size=100x20 label=\"A\" init=null div=50\n"
        "slider place=2 off=0,0 size=100x20 label=\"B\" min=0 max=100 init=50\n"
        "textcontrol place=3 off=4,-2 size=250x30 label=\"C\" init=null div=125\n"
        "textcontrol place=3 off=4,-2 size=250x30 label=\"D\" init=null div=0\n"
        "slider place=3 off=4,-2 size=250x30 label=\"E\" min=-3 max=0 init=-1\n"
        "textcontrol place=2 off=4,-2 size=250x30 label=\"F\" init=null div=125\n"
        "slider place=2 off=4,-2 size=250x30 label=\"G\" min=1 max=4 init=2\n"
        "textcontrol place=2 off=4,-2 size=250x30 label=\"H\" init=null div=30\n"
        "slider place=2 off=4,-2 size=250x30 label=\"I\" min=-5 max=0 init=-2\n"
        "textcontrol place=2 off=4,-2 size=0x30 label=\"J\" init=null div=0\n"
        "slider place=2 off=4,-2 size=0x30 label=null min=200 max=300 init=-2\n");
}

TEST(ElementTest, SliderMidpointsDoNotOverflow)
{
    struct Case {
        const char* min;
        const char* max;
        int32 init;
    };
    // Adding two bounds can leave the 32-bit range: 2147483647 twice makes 4294967294, and half of
    // that must still come out as 2147483647. Halves round toward zero, so -3 and 0 give -1 and
    // the full range, whose sum is -1, gives 0. In the last case the upper bound first saturates
    // to 2147483647.
    const Case cases[] = {
        {"0", "100", 50},
        {"-3", "0", -1},
        {"1", "4", 2},
        {"-5", "0", -2},
        {"2147483647", "2147483647", INT32_MAX},
        {"-2147483648", "-2147483648", INT32_MIN},
        {"-2147483648", "2147483647", 0},
        {"2147483646", "99999999999", 2147483646},
    };
    for (const Case& c : cases) {
        PanelElem* panel = newPanel();
        // The bounds have to be set before the slider is added, as the start value is computed at
        // that moment.
        panel->AddPair(u("min"), u(c.min));
        panel->AddPair(u("max"), u(c.max));
        auto slider = static_cast<SliderElem*>(panel->AddElem(u("slider")));
        EXPECT_EQ(slider->initValue, c.init) << c.min << " " << c.max;
    }
}

} // namespace

// These keys check the whole value, unlike width or init, which take the number at the front and
// drop the rest. AddPair still returns true for a value it cannot use; the field then holds 0 or
// null.
TEST(ElementTest, StatusTimeoutAndNameKeepOnlyWhatTheyCanUse)
{
    struct Case {
        const char* value;
        int32 status;     // a done button's exit status: 2 to 125
        int32 timeout;    // the panel's seconds: above 0
        const char* name; // a word of letters, digits and _
    };
    // One text is tried as all three. " 125 " is a valid number despite its blanks but not a name,
    // while "3s" is a name but not a number. 1 and 126 lie just outside the range of a status and
    // are still good timeouts. 99999999999 saturates as a timeout, is too large for a status, and
    // as a row of digits is a valid name.
    const Case cases[] = {
        {"3", 3, 3, "3"},
        {" 125 ", 125, 125, nullptr},
        {"2", 2, 2, "2"},
        {"+7", 7, 7, nullptr},
        {"1", 0, 1, "1"},
        {"0", 0, 0, "0"},
        {"126", 0, 126, "126"},
        {"-4", 0, 0, nullptr},
        {"3s", 0, 0, "3s"},
        {"3.5", 0, 0, nullptr},
        {"", 0, 0, nullptr},
        {"x", 0, 0, "x"},
        {"user_name2", 0, 0, "user_name2"},
        {"user-name", 0, 0, nullptr},
        {"été", 0, 0, nullptr},
        {"99999999999", 0, INT32_MAX, "99999999999"},
    };
    for (const Case& c : cases) {
        ButtonElem* button = newChild<ButtonElem>("button");
        EXPECT_TRUE(button->AddPair(u("status"), u(c.value)));
        EXPECT_EQ(button->status, c.status) << '"' << c.value << '"';
        PanelElem* panel = newPanel();
        EXPECT_TRUE(panel->AddPair(u("timeout"), u(c.value)));
        EXPECT_EQ(panel->timeout, c.timeout) << '"' << c.value << '"';
        EXPECT_TRUE(button->AddPair(u("name"), u(c.value)));
        // EXPECT_STREQ accepts null on both sides as equal and tells null from an empty string, so
        // a refused name has to be null.
        EXPECT_STREQ(button->name, c.name) << '"' << c.value << '"';
    }
    // A later value that cannot be used leaves none, not the earlier one.
    ButtonElem* button = newChild<ButtonElem>("button");
    // The 4 is stored first, then 1, below the lowest usable status of 2, resets the field to 0.
    button->AddPair(u("status"), u("4"));
    button->AddPair(u("status"), u("1"));
    EXPECT_EQ(button->status, 0);
}

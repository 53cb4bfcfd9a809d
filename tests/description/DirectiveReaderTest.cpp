// The directive reader: YAML text in, the dump of the tree it hands to
// buildPanel out, or the one message it prints when it refuses the text.
#include "TreeDump.h"

#include "description/DirectiveReader.h"
#include "description/ParserError.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The dump lines that recur: the panel with its defaults, and the start of
// each kind's line with the panel's defaults copied in.
#define PANEL(title)                                                                               \
    "panel place=2 off=0,0 size=100x20 label=" title                                               \
    " cancel=\"CANCEL\" done=\"DONE\" at=100,100 div=-1 min=0 max=100\n"
// The text stops after the label, so each use appends the fields of its own kind and the closing
// newline, as in " checked=1\n" for a checkbox.
#define CHILD(kind, label) kind " place=2 off=0,0 size=100x20 label=" label

// One accepted text. The name doubles as the test's name, and the tree must match the dump
// character for character, children in the order they were declared.
struct TreeCase {
    const char* name;
    std::string yaml;
    std::string tree;
};
// One refused text and the complete output expected for it, final newline included.
struct RefusalCase {
    const char* name;
    // A std::string carries its length, so a text with a zero byte inside reaches the reader
    // whole.
    std::string yaml;
    const char* message;
};

// Numbers in the dumps that differ from the YAML are derived ones. A menu's or radio's init counts
// from 1 in the text and from 0 in the tree, so 2 becomes 1. A text control with no div of its own
// shows half its width, 50 of 100, and a slider starts midway between its bounds, 15 for 10 to 20.
// In the alias case the ignored alias shifts the pairing: title takes "button", T takes "label",
// and L is left without a value, so no element is made.
const TreeCase treeCases[] = {
    {"flow mapping with a scalar and a mapping value",
        "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}",
        PANEL("\"Ask\"") CHILD("textcontrol", "\"Name\"") " init=null div=50\n" CHILD(
            "checkbox", "\"Verbose\"") " checked=1\n"},
    {"block mapping with a menu and its items",
        "title: Pick\n"
        "textcontrol:\n  label: Name\n  init: Bob\n"
        "menu:\n  label: Size\n  items: [small, medium, large]\n  init: 2\n"
        "button: Go\n",
        PANEL("\"Pick\"") CHILD("textcontrol", "\"Name\"") " init=\"Bob\" div=50\n" CHILD(
            "menu", "\"Size\"") " items=[\"small\",\"medium\",\"large\"] init=1\n" CHILD("button",
            "\"Go\"") " pressed=0 done=0\n"},
    {"block items list, then more keys of the menu and of the panel",
        "menu:\n  items:\n    - one\n    - two\n  label: M\nlabel: L\n",
        PANEL("null") CHILD("menu", "\"M\"") " items=[\"one\",\"two\"] init=0\n" CHILD(
            "label", "\"L\"") "\n"},
    {"menu with a list value has items and no label", "{menu: [a, b, c], button: B}",
        PANEL("null") CHILD("menu", "null") " items=[\"a\",\"b\",\"c\"] init=0\n" CHILD(
            "button", "\"B\"") " pressed=0 done=0\n"},
    {"a radio group takes its items as a menu does, from a list value or an items list",
        "{radio: [a, b], radio: {label: R, items: [c, d], init: 3}}",
        PANEL("null") CHILD("radio", "null") " items=[\"a\",\"b\"] init=0\n" CHILD(
            "radio", "\"R\"") " items=[\"c\",\"d\"] init=2\n"},
    {"other kinds ignore the items of a list value",
        "{textcontrol: [a, b], slider: [1, 2], title: T}",
        PANEL("\"T\"") CHILD("textcontrol", "null") " init=null div=50\n" CHILD(
            "slider", "null") " min=0 max=100 init=50\n"},
    {"a list given to a panel key that makes no element", "{title: [a, b], items: [c], button: B}",
        PANEL("null") CHILD("button", "\"B\"") " pressed=0 done=0\n"},
    {"unknown keys are dropped at every level",
        "{bogus: 1, textcontrol: {bogus: 2, title: 3, label: L}, Title: X, init: 4}",
        PANEL("null") CHILD("textcontrol", "\"L\"") " init=null div=50\n"},
    {"repeated keys: the last value wins, each element keyword makes another",
        "{title: A, title: B, checkbox: {label: V, init: on, init: off}, checkbox: W}",
        PANEL("\"B\"")
            CHILD("checkbox", "\"V\"") " checked=0\n" CHILD("checkbox", "\"W\"") " checked=0\n"},
    {"an alias is ignored, so the next scalar is the key's value",
        "{a: &x 1, title: *x, button: T, label: L}", PANEL("\"button\"")},
    {"anchors and tags do not change the texts", "{title: !!str &t Tagged, label: !!str 12}",
        PANEL("\"Tagged\"") CHILD("label", "\"12\"") "\n"},
    {"a mapping inside an element applies to the element and leaves it early",
        "{textcontrol: {label: L, x: {init: I, width: 7}, title: T, button: B}}",
        "panel place=2 off=0,0 size=100x20 label=\"T\" cancel=\"CANCEL\" done=\"DONE\""
        " at=100,100 div=-1 min=0 max=100\n"
        "textcontrol place=2 off=0,0 size=7x20 label=\"L\" init=\"I\" div=50\n" CHILD(
            "button", "\"B\"") " pressed=0 done=0\n"},
    {"a list inside an element pairs up its items and leaves the element",
        "{button: {label: B, pos: [right, done, x, width, 30], height: 9}}",
        "panel place=2 off=0,0 size=100x9 label=null cancel=\"CANCEL\" done=\"DONE\""
        " at=100,100 div=-1 min=0 max=100\n"
        "button place=1 off=0,0 size=30x20 label=\"B\" pressed=0 done=1\n"},
    {"mappings inside a menu's list go to the menu and leave it",
        "{menu: [{label: M}, {title: T}], button: B}",
        PANEL("\"T\"") CHILD("menu", "\"M\"") " items=[] init=0\n" CHILD(
            "button", "\"B\"") " pressed=0 done=0\n"},
    {"a mapping with no element current starts a new panel", "{menu: [{a: b}, {c: d}, {label: X}]}",
        PANEL("null") CHILD("label", "\"X\"") "\n"},
    {"a mapping inside the items list goes to the menu", "{menu: {items: [a, {label: M}, b]}}",
        PANEL("null") CHILD("menu", "\"M\"") " items=[\"a\"] init=0\n"},
    {"scalar styles give the same texts",
        "title: 'single q'\n"
        "label: \"double\\tq\"\n"
        "button: |\n  literal\n"
        "checkbox: >\n  folded\n  text\n"
        "slider: ~\n"
        "textcontrol: plain text\n",
        PANEL("\"single q\"") CHILD("label", "\"double\\tq\"") "\n" CHILD(
            "button", "\"literal\\n\"") " pressed=0 done=0\n" CHILD("checkbox",
            "\"folded text\\n\"") " checked=0\n" CHILD("slider",
            "\"~\"") " min=0 max=100 init=50\n" CHILD("textcontrol",
            "\"plain text\"") " init=null div=50\n"},
    {"explicit document markers and comments", "# a panel\n--- {title: T}  # the title\n...\n",
        PANEL("\"T\"")},
    {"panel keys set the defaults of later elements",
        "{slider: A, pos: right 5 6, width: 80, height: 30, min: 10, max: 20, div: 12,"
        " slider: B, textcontrol: C, panel: 300 40, cancel: '', done: OK}",
        "panel place=1 off=5,6 size=80x30 label=null cancel=null done=\"OK\""
        " at=300,40 div=12 min=10 max=20\n"
        "slider place=2 off=0,0 size=100x20 label=\"A\" min=0 max=100 init=50\n"
        "slider place=1 off=5,6 size=80x30 label=\"B\" min=10 max=20 init=15\n"
        "textcontrol place=1 off=5,6 size=80x30 label=\"C\" init=null div=12\n"},
};

// Cases print as their names.
void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.name;
}
// GoogleTest finds these overloads by argument-dependent lookup, so they have to stay in the
// namespace of the case types. Without them a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A case's name as a test name: its words joined by underscores.
template<class Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // GoogleTest accepts only letters, digits and underscores here and wants the names in a suite
    // to be distinct. Each other character becomes one underscore, so "reader error: a NUL byte"
    // gives "reader_error__a_NUL_byte", and two names that differ just in punctuation would
    // collide.
    std::string name;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, for which its
    // behaviour is undefined.
    for (const char* c = info.param.name; *c != '\0'; c++)
        name += isalnum((unsigned char)*c) ? *c : '_';
    return name;
}

// An empty fixture that carries the parameter, so that each row of treeCases runs and is reported
// as a test of its own.
class TreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeTest, BuildsTheTree)
{
    // One call gives all that is checked: the reader's return value, the text it printed, how many
    // times a panel was built, and the dump of that panel.
    Reading reading = readDirective(GetParam().yaml);
    EXPECT_TRUE(reading.result);
    EXPECT_EQ(reading.messages, "");
    // Exactly one build: neither a panel lost on the way nor one handed over twice would pass.
    EXPECT_EQ(reading.builds, 1);
    EXPECT_EQ(reading.tree, GetParam().tree);
}

// The third argument filters nothing; it names the tests, so a failing row can be picked out by
// its words instead of its index.
INSTANTIATE_TEST_SUITE_P(Reader, TreeTest, testing::ValuesIn(treeCases), caseName<TreeCase>);

// The explicit length is needed because the constructor taking a plain C string would stop at the
// zero byte. The text has 12 characters and the zero byte is at index 9, the offset the expected
// message names. It is defined above refusalCases because objects in one source file are
// initialised in order of definition, and that table copies it.
const std::string nul("{title: a\0b}", 12);

// Lines and columns in the messages count from 1, while the offsets of reader errors count bytes
// from 0: in "{title: \xff}" eight characters come before the bad byte, hence "at 8". The case
// with a key after the panel's mapping was left shows the effect of early leaving: the end of {y:
// z} already leaves the text control, the next closing brace then leaves the panel, and title
// arrives with nothing to apply to.
const RefusalCase refusalCases[] = {
    {"a top-level scalar", "just words", "badly formatted string!\n"},
    {"an empty document", "---\n", "badly formatted string!\n"},
    {"a key after the panel's mapping was left", "{textcontrol: {x: {y: z}}, title: T}",
        "badly formatted string!\n"},
    {"a key after a mapping key left the panel", "{? {label: K} : v}", "badly formatted string!\n"},
    {"a top-level flow list", "[a, b]", "badly placed list!\n"},
    {"a top-level block list", "- a\n- b\n", "badly placed list!\n"},
    {"a list inside a panel key's list", "{title: [a, [b]]}", "badly placed list!\n"},
    {"a list inside a menu's list", "{menu: [a, [b]]}", "badly placed list!\n"},
    {"a list inside a menu's items", "{menu: {items: [a, [b]]}}", "badly placed list!\n"},
    {"a list as a mapping's key", "{[a]: b}", "badly placed list!\n"},
    {"a second document", "{title: A}\n--- {title: B}\n", "Can't handle more than one document\n"},
    {"a second document after an empty one", "{title: A}\n---\n",
        "Can't handle more than one document\n"},
    {"a mapping nested in a mapping opened inside a list", "{menu: [{label: {x: y}}]}",
        "Can't handle more than one mapping level\n"},
    {"a mapping in a panel that opened one with no key pending",
        "{menu: [{a: b}, {c: d}], textcontrol: {label: x}}",
        "Can't handle more than one mapping level\n"},
    {"nothing but blanks", " ", "No panel: the directive holds no YAML mapping\n"},
    {"nothing at all", "", "No panel: the directive holds no YAML mapping\n"},
    {"nothing but comments", "# one\n   # two\n",
        "No panel: the directive holds no YAML mapping\n"},
    {"parser error with context: an unclosed flow mapping", "{title: Ask",
        "Parser error: while parsing a flow mapping at line 1, column 1\n"
        "did not find expected ',' or '}' at line 2, column 1\n"},
    {"parser error with context: an unclosed list", "title: A\nmenu: {x: [d, e}\n",
        "Parser error: while parsing a flow sequence at line 2, column 11\n"
        "did not find expected ',' or ']' at line 2, column 16\n"},
    {"parser error without context", "{title: A}\n}\n",
        "Parser error: did not find expected <document start> at line 2, column 1\n"},
    {"scanner error with context: an unclosed quote", "{title: \"Ask",
        "Scanner error: while scanning a quoted scalar at line 1, column 9\n"
        "found unexpected end of stream at line 1, column 13\n"},
    {"scanner error without context", "title: a: b\n",
        "Scanner error: mapping values are not allowed in this context at line 1, column 9\n"},
    {"reader error: invalid UTF-8", "{title: \xff}",
        "Reader error: invalid leading UTF-8 octet: #FF at 8\n"},
    {"reader error: an incomplete UTF-8 sequence", "{title: a}\xc3",
        "Reader error: incomplete UTF-8 octet sequence at 10\n"},
    {"reader error: a NUL byte", nul,
        "Reader error: control characters are not allowed: #0 at 9\n"},
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// The texts with a second document show that building has to wait for the end of the stream. Their
// first document is complete and valid, yet no panel may be built from it.
TEST_P(RefusalTest, PrintsOneMessageAndBuildsNothing)
{
    Reading reading = readDirective(GetParam().yaml);
    EXPECT_FALSE(reading.result);
    // The comparison covers the whole output, so a second message after the right one fails too.
    EXPECT_EQ(reading.messages, GetParam().message);
    EXPECT_EQ(reading.builds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, RefusalTest, testing::ValuesIn(refusalCases), caseName<RefusalCase>);

// Mappings nested key in key, in flow or block style.
std::string flowNesting(int depth)
{
    // A depth of 2 gives "{a: {a: b}}": one opening brace per level, a scalar in the middle, and
    // as many closing braces.
    std::string text;
    for (int i = 0; i < depth; i++)
        text += "{a: ";
    text += "b";
    return text + std::string(depth, '}');
}

// A depth of 2 gives "a:\n a:\n  b\n". Each level is indented one space more than its parent,
// which is what makes it a nested mapping in block style.
std::string blockNesting(int depth)
{
    std::string text;
    for (int i = 0; i < depth; i++)
        text += std::string(i, ' ') + "a:\n";
    return text + std::string(depth, ' ') + "b\n";
}

// The limit itself is still allowed. The key a is no keyword, so nothing of the nesting reaches
// the tree and the panel keeps its defaults.
TEST(NestingTest, AThousandLevelsAreRead)
{
    for (const std::string& text :
        {flowNesting(kMaxNestingDepth), blockNesting(kMaxNestingDepth)}) {
        Reading reading = readDirective(text);
        EXPECT_TRUE(reading.result);
        EXPECT_EQ(reading.messages, "");
        EXPECT_EQ(reading.tree, PANEL("null"));
    }
}

TEST(NestingTest, DeeperNestingIsRefusedBeforeTheRestIsParsed)
{
    // The deepest flow text is left unclosed: a parser that went on to its
    // end would report the missing brackets instead. Block nesting costs
    // text quadratic in its depth, so it goes only twice past the limit.
    std::string deepFlow;
    for (int i = 0; i < 100000; i++)
        deepFlow += "{a: ";
    std::string deepBlock = blockNesting(2 * kMaxNestingDepth);
    // The first two texts are one level past the limit, which together with the test above pins
    // the boundary from both sides in both styles.
    for (const std::string& text : {flowNesting(kMaxNestingDepth + 1),
             blockNesting(kMaxNestingDepth + 1), deepFlow, deepBlock}) {
        Reading reading = readDirective(text);
        EXPECT_FALSE(reading.result);
        EXPECT_EQ(reading.builds, 0);
        // The number is spelled out here, while the texts follow kMaxNestingDepth. Look at this
        // line when the limit changes.
        EXPECT_EQ(reading.messages, "Can't handle more than 1000 levels of nesting\n");
    }
}

TEST(ReaderTest, TextsOutliveTheCallThatReadThem)
{
    // The tree is dumped after parseYAML has returned and the parser is
    // gone: every text must still be there.
    std::string text = "{title: Kept, menu: [x, y], textcontrol: {init: z}}";
    Reading reading = readDirective(text);
    text.assign(text.size(), '#');
    EXPECT_EQ(reading.tree,
        PANEL("\"Kept\"") CHILD("menu", "null") " items=[\"x\",\"y\"] init=0\n" CHILD(
            "textcontrol", "null") " init=\"z\" div=50\n");
}

// Event_Types is indexed by libyaml's event code, so its entries have to stand in the order of
// that enumeration. A name missing or swapped would make the later ones label the wrong events.
TEST(ReaderTest, EventNamesFollowTheEventCodes)
{
    EXPECT_STREQ(Event_Types[YAML_NO_EVENT], "YAML_NO_EVENT");
    EXPECT_STREQ(Event_Types[YAML_STREAM_START_EVENT], "YAML_STREAM_START_EVENT");
    EXPECT_STREQ(Event_Types[YAML_STREAM_END_EVENT], "YAML_STREAM_END_EVENT");
    EXPECT_STREQ(Event_Types[YAML_DOCUMENT_START_EVENT], "YAML_DOCUMENT_START_EVENT");
    EXPECT_STREQ(Event_Types[YAML_DOCUMENT_END_EVENT], "YAML_DOCUMENT_END_EVENT");
    EXPECT_STREQ(Event_Types[YAML_ALIAS_EVENT], "YAML_ALIAS_EVENT");
    EXPECT_STREQ(Event_Types[YAML_SCALAR_EVENT], "YAML_SCALAR_EVENT");
    EXPECT_STREQ(Event_Types[YAML_SEQUENCE_START_EVENT], "YAML_SEQUENCE_START_EVENT");
    EXPECT_STREQ(Event_Types[YAML_SEQUENCE_END_EVENT], "YAML_SEQUENCE_END_EVENT");
    EXPECT_STREQ(Event_Types[YAML_MAPPING_START_EVENT], "YAML_MAPPING_START_EVENT");
    EXPECT_STREQ(Event_Types[YAML_MAPPING_END_EVENT], "YAML_MAPPING_END_EVENT");
}

// The error report for the failures the parser cannot be driven into.
TEST(ParserErrorTest, EachErrorKindHasItsMessage)
{
    // A null context means the report has no context line. The value is the offending byte, which
    // the report leaves out when it is -1.
    struct Case {
        yaml_error_type_t error;
        const char* context;
        int value;
        const char* message;
    };
    const Case cases[] = {
        {YAML_MEMORY_ERROR, nullptr, 0, "Memory error: Not enough memory for parsing\n"},
        {YAML_READER_ERROR, nullptr, 0x1F, "Reader error: problem: #1F at 12\n"},
        {YAML_READER_ERROR, nullptr, -1, "Reader error: problem at 12\n"},
        {YAML_SCANNER_ERROR, "context", 0,
            "Scanner error: context at line 4, column 6\nproblem at line 3, column 8\n"},
        {YAML_SCANNER_ERROR, nullptr, 0, "Scanner error: problem at line 3, column 8\n"},
        {YAML_PARSER_ERROR, "context", 0,
            "Parser error: context at line 4, column 6\nproblem at line 3, column 8\n"},
        {YAML_PARSER_ERROR, nullptr, 0, "Parser error: problem at line 3, column 8\n"},
        {YAML_NO_ERROR, nullptr, 0, "Internal error\n"},
        {YAML_EMITTER_ERROR, "context", 0, "Internal error\n"},
    };
    for (const Case& c : cases) {
        // The parser is zeroed and filled in by hand, without a libyaml parse, since a failure
        // such as running out of memory cannot be provoked by a text.
        yaml_parser_t parser{};
        parser.error = c.error;
        parser.problem = "problem";
        parser.problem_value = c.value;
        parser.problem_offset = 12;
        parser.problem_mark.line = 2;
        parser.problem_mark.column = 7;
        parser.context = c.context;
        parser.context_mark.line = 3;
        parser.context_mark.column = 5;

        // Anything still buffered must go to the real stderr before the descriptor is redirected,
        // or it would end up in the capture.
        fflush(stderr);
        FILE* capture = tmpfile();
        // The report is written to stderr directly, so the descriptor itself is pointed at a
        // temporary file. This duplicate is the way back to the original.
        int savedError = dup(STDERR_FILENO);
        dup2(fileno(capture), STDERR_FILENO);
        reportParserError(parser);
        // Flushing again before the restore puts the whole report into the file and not on the
        // terminal.
        fflush(stderr);
        dup2(savedError, STDERR_FILENO);
        // Without this each case would leave one more descriptor open.
        close(savedError);
        // The duplicated descriptor shares its file position with the capture, so after the report
        // it stands at the end and reading would yield nothing.
        rewind(capture);
        // At most 255 bytes are read. A longer expected message would need a larger buffer, as the
        // rest would be cut off.
        char buffer[256] = {};
        size_t count = fread(buffer, 1, sizeof(buffer) - 1, capture);
        fclose(capture);
        // The error code is added to the failure text because the cases have no names.
        EXPECT_EQ(std::string(buffer, count), c.message) << int(c.error);
    }
}

} // namespace

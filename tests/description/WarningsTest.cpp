// What the reader says of a directive that it reads otherwise than it is
// written: one warning per place, with its line and column, and the same
// panel as without warnings; under --strict the first of them refuses the
// directive instead.
#include "TreeDump.h"

#include "description/DirectiveReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The expected warnings are stored without the program's prefix, because the two parameterised
// tests put different ones in front of the same lines.
struct WarningCase {
    const char* what;
    std::string yaml;
    std::string warnings; // each "line L, column C: what", one a line
};

// Lines and columns count from 1: in "{title: A, chekbox: V}" the brace is column 1 and the
// misspelt word starts at column 12. The lines are compared as one exact text, so their order
// counts, and it is not always the order of columns. In the last case the alias at column 44 comes
// before the checkbox at column 34, whose lack of a value shows only after the alias has been
// passed over. Every line must end in a newline, which prefixed relies on.
const WarningCase warningCases[] = {
    {"a word that is no keyword", "{title: A, chekbox: V}",
        "line 1, column 12: \"chekbox\" is not a keyword; ignored\n"},
    {"a keyword the element does not take", "{label: {label: L, init: on}}",
        "line 1, column 20: the label takes no init; ignored\n"},
    {"a keyword the panel does not take", "title: A\nitems: x\n",
        "line 2, column 1: the panel takes no items; ignored\n"},
    {"a mapping for a key that takes none", "{title: A, note: {title: B}}",
        "line 1, column 18: \"note\" takes no mapping: its keys are read as the panel's own\n"},
    {"a mapping in a list", "{menu: [a, {b: c}]}",
        "line 1, column 12: a mapping in a list: its keys are read as the menu's own, and what"
        " follows it in the list as the panel's\n"
        "line 1, column 13: \"b\" is not a keyword; ignored\n"},
    {"a list for a panel key", "{title: [a, b]}",
        "line 1, column 9: \"title\" takes no list; ignored\n"},
    {"a list for a kind that takes none", "{checkbox: [a, b]}",
        "line 1, column 12: a checkbox takes no list of items; they are ignored\n"},
    {"a list inside an element", "{slider: {min: [1, 2]}}",
        "line 1, column 16: \"min\" takes no list: its items are read as keys and values of the"
        " slider\n"
        "line 1, column 20: \"2\" has no value; ignored\n"},
    {"a number that does not convert", "{width: wide, slider: {init: 12px, max: 1e3}}",
        "line 1, column 9: \"wide\" is not a whole number; read as 0\n"
        "line 1, column 30: \"12px\" is not a whole number; read as 12\n"
        "line 1, column 41: \"1e3\" is not a whole number; read as 1\n"},
    {"a menu's init", "{menu: {items: [a], init: first}}",
        "line 1, column 27: \"first\" is not a whole number; read as 0\n"},
    {"a divider", "{div: 40%, textcontrol: {div: x}}",
        "line 1, column 7: \"40%\" is not a number; read as 40\n"
        "line 1, column 31: \"x\" is not a number; read as 0\n"},
    {"a check box's init", "{checkbox: {label: V, init: checked}, checkbox: {init: off}}",
        "line 1, column 29: \"checked\" is not a word for true or false; the box starts"
        " unchecked\n"},
    {"pos words that mean nothing", "{pos: Right, label: {pos: right left}, button: {pos: 1 2 3}}",
        "line 1, column 7: \"Right\" is neither a placement word there nor a number; ignored\n"
        "line 1, column 27: \"left\" is neither a placement word there nor a number; ignored\n"
        "line 1, column 54: pos \"1 2 3\": \"3\" means nothing there; ignored\n"},
    {"panel words that mean nothing", "{panel: 300 top}",
        "line 1, column 9: \"top\" is neither a placement word there nor a number; ignored\n"},
    {"a status, a timeout and a name that do not convert",
        "{timeout: soon, button: {done: yes, status: 200, name: my-button}}",
        "line 1, column 11: timeout \"soon\" is not a whole number of seconds above 0; ignored\n"
        "line 1, column 45: status \"200\" is not a whole number from 2 to 125; ignored\n"
        "line 1, column 56: name \"my-button\" is not a word of letters, digits and _;"
        " ignored\n"},
    {"a status without done", "{button: {label: B, status: 3}, button: {status: 4, done: yes}}",
        "line 1, column 30: the button has a status but no done: a press that ends no run has no"
        " status\n"},
    {"done: no", "{button: {label: B, done: no}}",
        "line 1, column 27: done: no marks the button as done all the same\n"},
    {"a tag, an anchor and an alias", "{label: !important, title: &t T, checkbox: *t}",
        "line 1, column 9: the tag !important is ignored (quote a text that begins with !)\n"
        "line 1, column 28: the anchor &t is ignored (quote a text that begins with &)\n"
        "line 1, column 44: the alias *t is not followed: the next text takes its place (quote a"
        " text that begins with *)\n"
        "line 1, column 34: \"checkbox\" has no value; ignored\n"},
};

// GoogleTest finds this function through the namespace of WarningCase, so it must stay beside the
// type. Failures then show the description instead of the raw bytes of the struct.
void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.what;
}

// GoogleTest accepts only letters, digits and underscores here, so "done: no" becomes "done__no".
// Names must also be unique, so two descriptions may not differ in punctuation alone.
std::string caseName(const testing::TestParamInfo<WarningCase>& info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* c = info.param.what; *c != '\0'; c++)
        name += isalnum((unsigned char)*c) ? *c : '_';
    return name;
}

class WarningTest : public testing::TestWithParam<WarningCase> {};

// Each line of the warnings, with the prefix it has in the mode given.
std::string prefixed(const std::string& lines, const char* prefix, bool firstOnly)
{
    std::string out;
    // For "a\nb\n" the first round finds the newline at 1, sets end to 2 and copies "a\n"; the
    // second starts at 2 and copies "b\n". Without a final newline, find gives npos, adding 1
    // wraps to 0, and the loop would not move forward. Empty input gives an empty result.
    for (size_t start = 0; start < lines.size();) {
        size_t end = lines.find('\n', start) + 1;
        out += prefix + lines.substr(start, end - start);
        if (firstOnly)
            break;
        start = end;
    }
    return out;
}

// Reads the same text twice, without options and then with warnings on. The first reading shows
// that the reader is silent by default, and its tree is the yardstick for the second, so the table
// needs no expected trees.
TEST_P(WarningTest, EachPlaceIsSaidOnceAndTheTreeStaysTheSame)
{
    const WarningCase& c = GetParam();
    Reading silent = readDirective(c.yaml);
    ASSERT_TRUE(silent.result);
    EXPECT_EQ(silent.messages, "");

    ReadOptions options;
    options.warnings = true;
    Reading warned = readDirective(c.yaml, options);
    EXPECT_TRUE(warned.result);
    EXPECT_EQ(warned.messages, prefixed(c.warnings, "knobwork: warning: ", false));
    EXPECT_EQ(warned.tree, silent.tree);
}

// Only the first expected line may appear, and without the word "warning". The case with "wide",
// "12px" and "1e3" lists three warnings, but here just the one for column 9 is expected.
TEST_P(WarningTest, UnderStrictTheFirstRefusesTheDirective)
{
    const WarningCase& c = GetParam();
    ReadOptions options;
    options.warnings = true;
    options.strict = true;
    Reading strict = readDirective(c.yaml, options);
    EXPECT_FALSE(strict.result);
    EXPECT_EQ(strict.messages, prefixed(c.warnings, "knobwork: ", true));
    // The refusal must come before the panel is handed over, not after.
    EXPECT_EQ(strict.builds, 0);
}

// Runs every entry of the table through both TEST_P bodies, so a new entry is tested in both modes
// without more code.
INSTANTIATE_TEST_SUITE_P(Reader, WarningTest, testing::ValuesIn(warningCases), caseName);

TEST(WarningTest, AGoodDirectiveHasNoneAndTheReadersOwnErrorsStayAsTheyAre)
{
    // With strict on, a single warning would refuse the directive, so this one collects values
    // close to those the table complains about: TRUE in capitals, ' 5 ' with spaces, +1 with a
    // sign, a pos of two words and two numbers, and a status together with done.
    ReadOptions options;
    options.warnings = true;
    options.strict = true;
    Reading good = readDirective("{title: Ask, textcontrol: {label: Name, name: name, div: 40.5},"
                                 " menu: {items: [a, b], init: 2}, checkbox: {init: TRUE},"
                                 " slider: {min: -5, max: ' 5 ', init: +1}, panel: 10 20,"
                                 " button: {done: yes, status: 3, pos: right top 2 -3},"
                                 " timeout: 30}",
        options);
    EXPECT_TRUE(good.result);
    EXPECT_EQ(good.messages, "");
    // A directive refused says only why, as ever: its warnings are
    // dropped, and so are those of a panel that the answers' keys refuse.
    options.strict = false;
    // The closing brace is missing, so parsing fails after the misspelt keyword has been read. The
    // exact comparison shows that the warning for "chekbox" is not printed along with the parser's
    // message.
    Reading bad = readDirective("{title: Ask, chekbox: V", options);
    EXPECT_FALSE(bad.result);
    EXPECT_EQ(bad.messages,
        "Parser error: while parsing a flow mapping at line 1, column 1\n"
        "did not find expected ',' or '}' at line 2, column 1\n");
    // The accept callback can turn down a panel that was read without error. It writes its own
    // reason while standard error is being captured, so "refused" must be the whole of the
    // messages, even though warnings are on and the keyword is misspelt.
    options.accept = [](PanelElem*) {
        fputs("refused\n", stderr);
        return false;
    };
    Reading refused = readDirective("{title: Ask, chekbox: V}", options);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.messages, "refused\n");
}

} // namespace

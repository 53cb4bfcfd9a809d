// The --arg values in the directive: which words are names, what a text
// becomes once the values are put in, and the reader putting them into
// every scalar after the YAML is read, so that no value changes the
// directive's shape.
#include "TreeDump.h"

#include "description/Arguments.h"
#include "description/DirectiveReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ArgumentsTest, NamesAreALetterOrUnderscoreThenWordCharacters)
{
    for (const char* name : {"a", "Z", "_", "_1", "name", "NAME_2", "a1b2"})
        EXPECT_TRUE(Arguments::IsName(name)) << name;
    for (const char* word : {"", "1", "1a", "a-b", "a b", "a.b", "$a", "{a}", "é", "a\n"})
        EXPECT_FALSE(Arguments::IsName(word)) << word;
}

TEST(ArgumentsTest, EachReferenceIsReplacedOnceByItsValue)
{
    Arguments arguments;
    arguments.Set("A", "x");
    arguments.Set("B", "${A}"); // a value is never searched for names
    arguments.Set("E", "");
    arguments.Set("L", "two\nlines");
    arguments.Set("A", "alpha"); // the later value wins
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"${A}", "alpha"},
        {"<${A}${A}>", "<alphaalpha>"},
        {"${B}", "${A}"},
        {"[${E}]", "[]"},
        {"${L}", "two\nlines"},
        {"$A ${ A} ${A } ${1} ${} ${A", "$A ${ A} ${A } ${1} ${} ${A"}, // no references
        {"$${A}", "$alpha"},
        {"${A}}", "alpha}"},
        {"${${A}}", "${alpha}"},
    };
    for (const Case& c : cases) {
        std::string result, undefined;
        size_t at = 0;
        EXPECT_TRUE(arguments.Substitute(c.text, result, undefined, at)) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
    }

    std::string result, undefined;
    size_t at = 0;
    EXPECT_FALSE(arguments.Substitute("ok ${A} ${Nope} ${Other}", result, undefined, at));
    EXPECT_EQ(undefined, "Nope");
    EXPECT_EQ(at, 8u);
}

TEST(ArgumentsTest, WithoutValuesNothingIsReplaced)
{
    Arguments none;
    std::string result, undefined;
    size_t at = 0;
    EXPECT_TRUE(none.Substitute("${HOME} ${A}", result, undefined, at));
    EXPECT_EQ(result, "${HOME} ${A}");

    Reading reading = readDirective("{title: '${T}', checkbox: {label: '${L}', init: on}}");
    EXPECT_TRUE(reading.result);
    EXPECT_NE(reading.tree.find("label=\"${T}\""), std::string::npos) << reading.tree;
    EXPECT_NE(reading.tree.find("label=\"${L}\""), std::string::npos) << reading.tree;
}

// Reads the directive with the values, as knobwork --arg NAME VALUE ... does.
Reading readWith(
    const std::string& yaml, const std::vector<std::pair<std::string, std::string>>& values)
{
    // The reader copies the values it puts in: the texts need no Arguments.
    Arguments arguments;
    for (const auto& value : values)
        arguments.Set(value.first, value.second);
    ReadOptions options;
    options.arguments = &arguments;
    return readDirective(yaml, options);
}

TEST(ArgumentsTest, TheReaderPutsValuesIntoEveryScalarAndNoValueChangesTheShape)
{
    // Values that would be YAML syntax, were they written into the text.
    const std::vector<std::pair<std::string, std::string>> values
        = {{"T", "Use #1 disk"}, {"S", "}, slider: {label: x"}, {"I", "a, b]\n- c"},
            {"K", "textcontrol"}, {"N", "3"}, {"Q", "'\""}};
    Reading reading = readWith("title: '${T}'\n"
                               "${K}: {label: '${S}', init: \"${Q}\", width: '${N}0'}\n"
                               "menu: ['${I}', \"x ${N}\"]\n"
                               "label: |\n  ${T}\n  ${S}\n",
        values);
    EXPECT_TRUE(reading.result);
    EXPECT_EQ(reading.messages, "");
    EXPECT_EQ(reading.tree,
        "panel place=2 off=0,0 size=100x20 label=\"Use #1 disk\" cancel=\"CANCEL\" done=\"DONE\""
        " at=100,100 div=-1 min=0 max=100\n"
        "textcontrol place=2 off=0,0 size=30x20 label=\"}, slider: {label: x\" init=\"'\\\"\""
        " div=50\n"
        "menu place=2 off=0,0 size=100x20 label=null items=[\"a, b]\\n- c\",\"x 3\"] init=0\n"
        "label place=2 off=0,0 size=100x20 label=\"Use #1 disk\\n}, slider: {label: x\\n\"\n");
}

TEST(ArgumentsTest, AReferenceWithoutAValueIsRefusedWithItsPlace)
{
    struct Case {
        std::string yaml;
        const char* message;
    };
    const Case cases[] = {
        {"{title: '${Nope}'}", "knobwork: no --arg gives ${Nope}, at line 1, column 9\n"},
        {"title: ok ${T}\ncheckbox: {label: '${T} ${HOME}'}\n",
            "knobwork: no --arg gives ${HOME}, at line 2, column 19\n"},
        {"{'${Key}': x}", "knobwork: no --arg gives ${Key}, at line 1, column 2\n"},
        {"menu: [a, '${Item}']", "knobwork: no --arg gives ${Item}, at line 1, column 11\n"},
    };
    for (const Case& c : cases) {
        Reading reading = readWith(c.yaml, {{"T", "t"}});
        EXPECT_FALSE(reading.result) << c.yaml;
        EXPECT_EQ(reading.messages, c.message) << c.yaml;
        EXPECT_EQ(reading.builds, 0) << c.yaml;
    }
}

} // namespace

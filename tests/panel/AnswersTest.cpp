// The answers written in each format: lines as today, one JSON object that
// a JSON parser reads back, NAME='value' lines that a shell's eval reads
// back; and the keys each format needs, checked before a panel opens.
#include "description/Element.h"
#include "description/PanelElem.h"
#include "panel/Answers.h"
#include "tests/support/Program.h"
#include "tests/support/StandardErrorCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Elements are never freed; the panels stay reachable to the end, as the
// reader's own do.
PanelElem* newPanel()
{
    // The vector is on the heap and has no delete, so no static destructor runs at exit to drop
    // the last pointers to the panels.
    static std::vector<PanelElem*>* panels = new std::vector<PanelElem*>;
    panels->push_back(new PanelElem);
    return panels->back();
}

// Appends to the panel's children, so the order of calls is the order in which checkAnswerKeys
// numbers the controls. A control left without a name answers under its label in JSON and is
// refused by the shell format.
Element* child(PanelElem* panel, ElemType type, const char* label, const char* name = nullptr)
{
    Element* e = new Element(type, panel);
    e->label = label;
    e->name = name;
    panel->children.AddItem(e);
    return e;
}

// Texts that the formats must carry through exactly.
const std::string kHard = "it's \"$HOME\" `date` back\\slash \xc3\xa9\xe6\x97\xa5 $(x) 'end'";

// Five answers: a text, a set flag, an unset flag, a number, and a text whose control has no
// label. The label element added after the first is a child without an answer, so children and
// answers do not match by index. The panel member must stay declared first, because the
// constructor body adds children to it.
struct Fixture {
    PanelElem* panel = newPanel();
    std::vector<Answer> answers;

    Fixture()
    {
        answers.push_back(
            {child(panel, ELEM_TEXTCONTROL, "Name", "user"), Answer::Text, kHard, false, 0});
        child(panel, ELEM_LABEL, "no answer");
        answers.push_back(
            {child(panel, ELEM_CHECKBOX, "Verbose", "verbose"), Answer::Flag, "Verbose", true, 0});
        // An unset flag still carries its text, so a writer that printed the text without looking
        // at the flag would put Apply where an empty line is expected.
        answers.push_back(
            {child(panel, ELEM_BUTTON, "Apply", "apply"), Answer::Flag, "Apply", false, 0});
        answers.push_back(
            {child(panel, ELEM_SLIDER, "Level", "level"), Answer::Number, "", false, -42});
        answers.push_back(
            {child(panel, ELEM_MENU, nullptr, "size"), Answer::Text, "a\tb\nc", false, 0});
    }
};

TEST(AnswersTest, LinesAreOnePerControlAsEver)
{
    Fixture f;
    // The unset button keeps its place as an empty line, hence the two line breaks after Verbose:
    // an answer is known by its position alone. The line break inside the last text becomes a
    // space, since it would otherwise start a sixth line.
    EXPECT_EQ(formatAnswers(f.answers, AnswerFormat::Lines), kHard + "\nVerbose\n\n-42\nab c\n");
}

TEST(AnswersTest, JsonIsOneObjectOnOneLineThatAParserReadsBack)
{
    Fixture f;
    std::string json = formatAnswers(f.answers, AnswerFormat::Json);
    // The first line break must also be the last byte, so the one inside the size text has to be
    // written as an escape.
    ASSERT_EQ(json.find('\n'), json.size() - 1) << json;
    // Python's own parser reads it, and prints each value back as JSON with
    // its type: the texts must come back exactly.
    testsupport::Outcome read = testsupport::runFed("/usr/bin/python3",
        {"-c",
            "import json, sys\n"
            "d = json.loads(sys.stdin.read())\n"
            "assert list(d) == ['user', 'verbose', 'apply', 'level', 'size'], list(d)\n"
            "sys.stdout.buffer.write(d['user'].encode('utf-8') + b'|' + "
            "d['size'].encode('utf-8'))\n"
            "print('|', d['verbose'] is True, d['apply'] is False, d['level'] == -42)\n"},
        json);
    // A parse error or a failed assert in the script leaves its traceback here, which explains a
    // mismatch in the output below.
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(read.out, kHard + "|a\tb\nc| True True True\n") << json;
}

TEST(AnswersTest, JsonTextsAreEscapedAndBadBytesAreReplacementCharacters)
{
    PanelElem* panel = newPanel();
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {std::string("\x01\x1f\x7f\n\t", 5), "\"\\u0001\\u001f\\u007f\\u000a\\u0009\""},
        {"\xff", "\"\xef\xbf\xbd\""},                                 // not UTF-8
        {"\xc3", "\"\xef\xbf\xbd\""},                                 // cut short
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                 // overlong
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""}, // a surrogate
        {"\xf0\x9f\x98\x80 \xe2\x80\xa8", "\"\xf0\x9f\x98\x80 \xe2\x80\xa8\""},
    };
    for (const Case& c : cases) {
        // The element has no name, so the key is its label T. The panel may gather children from
        // case to case, because formatAnswers sees only the vector.
        std::vector<Answer> answers{
            {child(panel, ELEM_TEXTCONTROL, "T"), Answer::Text, c.text, false, 0}};
        EXPECT_EQ(formatAnswers(answers, AnswerFormat::Json), "{\"T\":" + c.json + "}\n") << c.text;
    }
}

TEST(AnswersTest, ShellLinesGiveBackEachValueToShAndToBash)
{
    Fixture f;
    std::string shell = formatAnswers(f.answers, AnswerFormat::Shell);
    EXPECT_EQ(shell.substr(0, 6), "user='");
    for (const char* program : {"/bin/sh", "/bin/bash"}) {
        // The quotes around $(cat) keep the line breaks between and inside the values. If a value
        // were badly quoted, eval would expand $HOME or run date and x from the hard text, and the
        // output or standard error would show it.
        testsupport::Outcome read = testsupport::runFed(program,
            {"-c",
                "eval \"$(cat)\" && printf '%s|%s|%s|%s|%s' \"$user\" \"$verbose\" \"$apply\""
                " \"$level\" \"$size\""},
            shell);
        EXPECT_EQ(read.err, "") << program;
        EXPECT_EQ(read.out, kHard + "|true|false|-42|a\tb\nc") << program << "\n" << shell;
    }
}

TEST(AnswersTest, EachFormatRefusesKeysItCannotWrite)
{
    struct Control {
        ElemType type;
        const char* label;
        const char* name;
    };
    struct Case {
        std::vector<Control> controls;
        AnswerFormat format;
        const char* message; // empty: taken
    };
    // Lines writes no keys, so equal labels pass there. In JSON the name comes before the label,
    // and two null labels clash as the empty key. The numbers in the messages skip label elements:
    // the checkbox after the label "x" is control 2, not 3.
    const Case cases[] = {
        {{{ELEM_TEXTCONTROL, "A", nullptr}, {ELEM_TEXTCONTROL, "A", nullptr}}, AnswerFormat::Lines,
            ""},
        {{{ELEM_TEXTCONTROL, "A", nullptr}, {ELEM_CHECKBOX, "B", nullptr}}, AnswerFormat::Json, ""},
        {{{ELEM_TEXTCONTROL, "A", nullptr}, {ELEM_LABEL, "A", nullptr}, {ELEM_CHECKBOX, "A", "a"}},
            AnswerFormat::Json, ""}, // a label has no answer, names and labels differ
        {{{ELEM_TEXTCONTROL, "Name", nullptr}, {ELEM_LABEL, "x", nullptr},
             {ELEM_CHECKBOX, "B", "Name"}},
            AnswerFormat::Json,
            "knobwork: --format json: controls 1 and 2 both answer as \"Name\"\n"},
        {{{ELEM_MENU, nullptr, nullptr}, {ELEM_MENU, nullptr, nullptr}}, AnswerFormat::Json,
            "knobwork: --format json: controls 1 and 2 both answer as \"\"\n"},
        {{{ELEM_TEXTCONTROL, "A", "a"}, {ELEM_SLIDER, "B", "_b1"}}, AnswerFormat::Shell, ""},
        {{{ELEM_TEXTCONTROL, "A", "a"}, {ELEM_CHECKBOX, "Verbose", nullptr}}, AnswerFormat::Shell,
            "knobwork: --format shell: control 2 has no name\n"},
        {{{ELEM_TEXTCONTROL, "A", "1a"}}, AnswerFormat::Shell,
            "knobwork: --format shell: control 1's name 1a does not begin with a letter or _\n"},
        {{{ELEM_TEXTCONTROL, "A", "a"}, {ELEM_BUTTON, "B", "a"}}, AnswerFormat::Shell,
            "knobwork: --format shell: controls 1 and 2 both answer as \"a\"\n"},
    };
    for (const Case& c : cases) {
        // A fresh panel for each case, so that numbering starts at 1 and no key is left over to
        // clash with.
        PanelElem* panel = newPanel();
        for (const Control& control : c.controls)
            child(panel, control.type, control.label, control.name);
        bool taken = false;
        std::string err
            = testsupport::captureStandardError([&] { taken = checkAnswerKeys(panel, c.format); });
        // The result and the message must agree: a refusal explains itself, and an accepted panel
        // prints nothing.
        EXPECT_EQ(taken, c.message[0] == '\0') << c.message;
        EXPECT_EQ(err, c.message);
    }
}

} // namespace

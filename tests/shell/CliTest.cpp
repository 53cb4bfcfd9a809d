// The command line, run against the real knobwork executable with no
// display: argv and fixture files in, standard output, standard error and
// the exit status out. Directives whose reader outcome depends on their
// exact bytes (a reader error's offset) show how the text was joined.
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UsageText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::Outcome;

// The name the program is started under, so that the usage shows argv[0]
// and not a fixed name.
const char* const kProgram = "kw-under-test";

// Runs knobwork in dir with the given words, without DISPLAY. A run that
// never ends is stopped after a generous minute.
Outcome runKnobwork(const std::string& dir, const std::vector<std::string>& words)
{
    testsupport::Launch launch(words);
    launch.name = kProgram;
    launch.dir = dir;
    Outcome run = testsupport::runToEnd(launch);
    EXPECT_EQ(run.startError, 0) << strerror(run.startError);
    if (run.hung)
        ADD_FAILURE() << "knobwork did not end; stopped";
    return run;
}

// A directive the reader accepted reaches the panel, which needs the display:
// with none, the run ends with one line naming the display it could not
// open, and status 1. A reader that quits instead, silently or with a
// message of its own, fails this.
bool reachedPanel(const Outcome& run)
{
    const std::string opening = "knobwork: cannot open the X display";
    return run.status == 1 && run.out.empty() && run.err.compare(0, opening.size(), opening) == 0
        && run.err.find('\n') == run.err.size() - 1;
}

std::string unrecognized(const std::string& word)
{
    return "Unrecognized option: " + word + "\nTry `" + kProgram
        + " --help` for more information.\n";
}

std::string badByteAt(int offset)
{
    return "Reader error: invalid leading UTF-8 octet: #FF at " + std::to_string(offset) + "\n";
}

const std::string kGood = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";
const std::string kLongTitle = "{title: " + std::string(1200, 'x');

class CliTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new testsupport::ScratchFolder("knobwork-cli-");
        sDir = sFolder->Path();
        ASSERT_NE(sDir, "") << "no scratch folder";
        write("good.yml", kGood);
        write("-name", kGood);
        write("oo", kGood);
        write("empty.yml", "");
        write("scalar.yml", "just words");
        write("head.yml", "{title: ab");
        write("tail.yml", "\xff}");
        write("bad.yml", "\xff");
        write("long.yml", kLongTitle + "\xff}"); // 1209 bytes
        mkdir((sDir + "/dir").c_str(), 0755);
    }

    static void TearDownTestSuite()
    {
        delete sFolder;
        sFolder = nullptr;
    }

    static void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(sDir + "/" + name, std::ios::binary) << bytes;
    }

    static Outcome run(const std::vector<std::string>& words) { return runKnobwork(sDir, words); }

    static testsupport::ScratchFolder* sFolder;
    static std::string sDir;
};

testsupport::ScratchFolder* CliTest::sFolder = nullptr;
std::string CliTest::sDir;

TEST_F(CliTest, PrintsExactlyWhatEachCommandLineCalls)
{
    struct Case {
        std::vector<std::string> words;
        std::string err;
        int status;
    };
    const Case cases[] = {
        // Usage: asked for, or an empty directive.
        {{}, testsupport::usageText(kProgram), 0},
        {{"-h"}, testsupport::usageText(kProgram), 0},
        {{"--help"}, testsupport::usageText(kProgram), 0},
        {{"-h", "foo"}, testsupport::usageText(kProgram), 0}, // help before the first plain word
        {{"-f", "empty.yml"}, testsupport::usageText(kProgram), 0},
        {{"-f", "scalar.yml", "-h"}, testsupport::usageText(kProgram),
            0}, // a file is no plain word
        {{"-h", "--help", "-h"}, testsupport::usageText(kProgram), 0},
        // Options that are neither help nor a file, before any plain word.
        {{"-x"}, unrecognized("-x"), 255},
        {{"-h", "-x"}, unrecognized("-x"), 255}, // the scan goes on after help
        {{"-"}, unrecognized("-"), 255},
        {{"--"}, unrecognized("--"), 255},
        {{"-help"}, unrecognized("-help"), 255},
        {{"--helpme"}, unrecognized("--helpme"), 255},
        {{"-hf"}, unrecognized("-hf"), 255},
        {{"-x", "-f", "missing.yml"}, unrecognized("-x"), 255}, // the scan ends at once
        // Files that cannot be opened.
        {{"-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        {{"-foo.yml"}, "Couldn't open oo.yml\n", 255},
        {{"-f", "dir"}, "Couldn't open dir\n", 255},
        {{"-f"}, "Couldn't open (no file name)\n", 255},
        {{"-f", "good.yml", "-f"}, "Couldn't open (no file name)\n", 255},
        {{"-h", "-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        {{"-f", "missing.yml", "-x"}, "Couldn't open missing.yml\n", 255},
        {{"foo", "-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        // The directive reaches the reader, which refuses it: its message, then
        // the status of an error. The directive's bytes show in the message.
        {{"foo", "-h"}, "badly formatted string!\n", 255}, // help after a plain word
        {{"foo", "-x"}, "badly formatted string!\n", 255}, // a late option is a word
        {{"-f", "scalar.yml"}, "badly formatted string!\n", 255},
        {{"[a]"}, "badly placed list!\n", 255},
        {{""}, "No panel: the directive holds no YAML mapping\n", 255},
        {{"a", "\xff"}, badByteAt(2), 255},                         // words joined by one blank
        {{"-f", "head.yml", "-f", "tail.yml"}, badByteAt(10), 255}, // nothing between files
        {{"-fhead.yml", "-ftail.yml"}, badByteAt(10), 255},
        {{"foo", "-f", "bad.yml"}, badByteAt(4), 255}, // "foo " then the bytes
        {{"foo", "-fbad.yml"}, badByteAt(4), 255},
        {{"-f", "head.yml", "x", "-f", "tail.yml"}, badByteAt(12), 255},
        {{"-f", "long.yml"}, badByteAt(1208), 255}, // three blocks, whole
        // --terminal anywhere is no part of the directive, and the usage,
        // the option errors and the directive errors stay as they are.
        {{"--terminal"}, testsupport::usageText(kProgram), 0},
        {{"--terminal", "-h"}, testsupport::usageText(kProgram), 0},
        {{"-h", "--terminal", "foo"}, testsupport::usageText(kProgram), 0},
        {{"--terminal", "-f", "empty.yml"}, testsupport::usageText(kProgram), 0},
        {{"--terminal", "-x"}, unrecognized("-x"), 255},
        {{"--terminal", "-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        {{"-f", "--terminal"}, "Couldn't open --terminal\n", 255}, // the word after -f is a name
        {{"--terminal", "foo"}, "badly formatted string!\n", 255},
        {{"a", "--terminal", "\xff"}, badByteAt(2), 255}, // "a " then the byte
        {{"--terminal", "-f", "head.yml", "--terminal", "-f", "tail.yml"}, badByteAt(10), 255},
        // The run's other options, wherever they stand, take their words and
        // are no part of the directive either.
        {{"--arg", "A", "x"}, testsupport::usageText(kProgram), 0},
        {{"--strict", "--format", "json"}, testsupport::usageText(kProgram), 0},
        {{"--arg", "A", "-h", "-h"}, testsupport::usageText(kProgram), 0}, // the value is -h
        {{"--arg", "A", "--version"}, testsupport::usageText(kProgram), 0},
        {{"a", "--arg", "A", "x", "\xff"}, badByteAt(2), 255},
        {{"a", "--strict", "--format", "shell", "\xff"}, badByteAt(2), 255},
        {{"--arg"}, "knobwork: --arg needs a name and a value after it\n", 255},
        {{"--arg", "A"}, "knobwork: --arg needs a name and a value after it\n", 255},
        {{"foo", "--arg", "A"}, "knobwork: --arg needs a name and a value after it\n", 255},
        {{"--arg", "1A", "x", "foo"},
            "knobwork: --arg 1A: a name is a letter or _, then letters, digits and _\n", 255},
        {{"--arg", "a-b", "x"},
            "knobwork: --arg a-b: a name is a letter or _, then letters, digits and _\n", 255},
        {{"--arg", "", "x"},
            "knobwork: --arg : a name is a letter or _, then letters, digits and _\n", 255},
        {{"--format"}, "knobwork: --format needs json, shell or lines after it\n", 255},
        {{"--format", "JSON", "foo"}, "knobwork: --format takes json, shell or lines, not JSON\n",
            255},
        {{"--format", "-h"}, "knobwork: --format takes json, shell or lines, not -h\n", 255},
        // A ${NAME} that no --arg gives, once one is given: refused before
        // any panel. Without any --arg nothing is replaced.
        {{"--arg", "A", "x", "{title: '${A} ${B}'}"},
            "knobwork: no --arg gives ${B}, at line 1, column 9\n", 255},
        {{"{title: '${A}'", "--arg", "B", "x", "}"},
            "knobwork: no --arg gives ${A}, at line 1, column 9\n", 255},
        // Keys that the answers' format cannot write under: refused before
        // any panel.
        {{"--format", "shell", "{textcontrol: {label: A, name: a}, checkbox: Verbose}"},
            "knobwork: --format shell: control 2 has no name\n", 255},
        {{"{menu: [a], label: L, menu: [b]}", "--format", "json"},
            "knobwork: --format json: controls 1 and 2 both answer as \"\"\n", 255},
        // Under --strict the first warning refuses the directive; a
        // directive refused says only why, its warnings dropped.
        {{"--strict", "{title: A, chekbox: V, intt: on}"},
            "knobwork: line 1, column 12: \"chekbox\" is not a keyword; ignored\n", 255},
        {{"{menu: {items: [a], init: b}}", "--strict"},
            "knobwork: line 1, column 27: \"b\" is not a whole number; read as 0\n", 255},
        {{"{title: A, chekbox: V, label: [a, [b]]}"}, "badly placed list!\n", 255},
        // --version is for before the first plain word, as help is, and
        // help wins over it.
        {{"--version", "-h"}, testsupport::usageText(kProgram), 0},
        {{"-h", "--version"}, testsupport::usageText(kProgram), 0},
        {{"--version", "-x"}, unrecognized("-x"), 255},
        {{"foo", "--version"}, "badly formatted string!\n", 255},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words)
            shown += " '" + word + "'";
        Outcome result = run(c.words);
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_EQ(result.err, c.err) << shown;
        EXPECT_EQ(result.status, c.status) << shown;
    }
}

TEST_F(CliTest, TheTerminalAskedForWithoutOneIsOneLineAndStatusOne)
{
    // The tests start knobwork with no controlling terminal, as cron would.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--terminal", kGood},
             {kGood, "--terminal"}, {"-f", "good.yml", "--terminal"}}) {
        Outcome result = run(words);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err, "knobwork: cannot open the terminal /dev/tty: No such device or address\n");
        EXPECT_EQ(result.status, 1);
    }
}

TEST_F(CliTest, VersionIsOneLineOnStandardOutput)
{
    const std::string line = std::string("knobwork ") + KNOBWORK_VERSION + "\n";
    for (const std::vector<std::string>& words :
        {std::vector<std::string>{"--version"}, {"--version", kGood},
            {"--terminal", "--version", "--version"}, {"-f", "good.yml", "--version"}}) {
        Outcome result = run(words);
        EXPECT_EQ(result.out, line) << words[0];
        EXPECT_EQ(result.err, "") << words[0];
        EXPECT_EQ(result.status, 0) << words[0];
    }
    // A version that cannot be written is a failure, said so.
    testsupport::Launch full({"--version"});
    full.output = testsupport::Output::Full;
    Outcome result = testsupport::runToEnd(full);
    EXPECT_EQ(result.err, "knobwork: cannot write the version: No space left on device\n");
    EXPECT_EQ(result.status, 1);
}

TEST_F(CliTest, WarningsComeBeforeThePanelAndChangeNothingElse)
{
    Outcome result = run({"{title: A, chekbox: V, checkbox: {label: B, init: true}}"});
    const std::string warning = "knobwork: warning: line 1, column 12: \"chekbox\" is not a"
                                " keyword; ignored\n";
    ASSERT_EQ(result.err.compare(0, warning.size(), warning), 0) << result.err;
    result.err.erase(0, warning.size());
    EXPECT_TRUE(reachedPanel(result)) << result.err;
}

TEST_F(CliTest, GoodDirectivesReachThePanel)
{
    const std::vector<std::string> cases[] = {
        {kGood},
        {"{title:", "Ask,", "button:", "Go}"},
        {"-f", "good.yml"},
        {"-fgood.yml"},
        {"-f", "-name"}, // the word after -f is the name, whatever it is
        {"-foo"},        // -f joined with the name oo
        {"--arg", "T", "Ask", "{title: '${T}', label: '${T}'}"},
        {"{title: '${HOME}'}"}, // no --arg: nothing to replace, nothing refused
        {"--strict", kGood, "--format", "json"},
        {"--format", "shell", "{textcontrol: {label: A, name: a}, checkbox: {label: B, name: b}}"},
        {"--format", "lines", "{menu: [a], menu: [b]}"},
    };
    for (const std::vector<std::string>& words : cases) {
        Outcome result = run(words);
        EXPECT_TRUE(reachedPanel(result))
            << words[0] << ": status " << result.status << ", stderr " << result.err;
    }
}

} // namespace

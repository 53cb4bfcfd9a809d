// Directives that a script may build by mistake, fed to the real executable
// without a display: each must end with the one message the reader or the
// command line gives for it and the status of an error, nothing on standard
// output, no crash, no hang. The large fixtures are made here at run time.
//
// Directives that the reader accepts reach the panel; their table, with a
// display and a user, is BadInputPanelTest.
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace reliability {
namespace {

using testsupport::knobworkPath;
using testsupport::Launch;
using testsupport::Outcome;
using testsupport::runToEnd;
using testsupport::ScratchFolder;

std::string repeat(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; i++)
        text += piece;
    return text;
}

// The same bytes, reproducibly, from one seed.
std::string randomBytes(unsigned seed, size_t count)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = char(generator() & 0xff);
    return bytes;
}

const size_t kMegabyte = 1 << 20;

// What a refused directive leaves on standard error: exactly one of the
// reader's messages (a scanner or parser message has its context line).
bool isOneReaderMessage(const std::string& err)
{
    static const std::regex message(
        "(Reader error: [^\n]* at [0-9]+\n)"
        "|((Scanner|Parser) error: [^\n]* at line [0-9]+, column [0-9]+\n"
        "([^\n]* at line [0-9]+, column [0-9]+\n)?)"
        "|(Memory error: Not enough memory for parsing\n)"
        "|(Can't handle more than one document\n)"
        "|(Can't handle more than one mapping level\n)"
        "|(Can't handle more than [0-9]+ levels of nesting\n)"
        "|(badly placed list!\n)|(badly formatted string!\n)");
    return std::regex_match(err, message);
}

struct Case {
    std::string name;
    std::function<std::string()> bytes; // the directive file, made when needed
    std::string err;                    // the exact message; empty: any one reader message
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Small fixtures are written out; large ones are made by the case itself.
std::function<std::string()> bytes(const std::string& text)
{
    return [text] { return text; };
}

class BadInputTest : public testing::TestWithParam<Case> {
protected:
    static ScratchFolder* sDir;
    static void SetUpTestSuite() { sDir = new ScratchFolder; }
    static void TearDownTestSuite() { delete sDir; }
};

ScratchFolder* BadInputTest::sDir = nullptr;

TEST_P(BadInputTest, EndsWithOneMessage)
{
    const Case& c = GetParam();
    std::string file = sDir->Write(c.name, c.bytes());
    Outcome run = runToEnd(Launch({"-f", file}));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    if (c.err.empty())
        EXPECT_TRUE(isOneReaderMessage(run.err)) << run.err;
    else
        EXPECT_EQ(run.err, c.err);
    unlink(file.c_str());
}

std::vector<Case> cases()
{
    std::vector<Case> table = {
        // Malformed UTF-8: an overlong slash, a lone surrogate, a sequence
        // cut off by the end of the text.
        {"overlong", bytes("{title: \xc0\xaf}"),
            "Reader error: invalid length of a UTF-8 sequence at 8\n"},
        {"surrogate", bytes("{title: \xed\xa0\x80}"),
            "Reader error: invalid Unicode character: #D800 at 8\n"},
        {"truncated_at_end", bytes("{title: a\xe2\x82"),
            "Reader error: incomplete UTF-8 octet sequence at 9\n"},
        {"nul_byte", bytes(std::string("{title: a\0b}", 12)),
            "Reader error: control characters are not allowed: #0 at 9\n"},
        {"utf16_bom_odd_length", bytes(std::string("\xff\xfe{\0t", 5)),
            "Reader error: incomplete UTF-16 character at 4\n"},
        {"tab_indent_in_value", bytes("title: a\n\ttextcontrol: b\n"),
            "Scanner error: while scanning a plain scalar at line 1, column 8\n"
            "found a tab character that violates indentation at line 2, column 1\n"},
        {"tab_indent_of_key", bytes("textcontrol:\n\tlabel: b\n"),
            "Scanner error: while scanning for the next token at line 2, column 1\n"
            "found character that cannot start any token at line 2, column 1\n"},
        {"unclosed_flow_mapping", bytes("{title: a, textcontrol: b"),
            "Parser error: while parsing a flow mapping at line 1, column 1\n"
            "did not find expected ',' or '}' at line 2, column 1\n"},
        // The offset of the bad byte after a long scalar shows that every
        // byte before it was read.
        {"scalar_1mb_then_bad_byte",
            [] { return "{title: " + std::string(kMegabyte, 'x') + "\xff}"; },
            "Reader error: invalid leading UTF-8 octet: #FF at " + std::to_string(8 + kMegabyte)
                + "\n"},
        {"file_100mb_then_bad_byte",
            [] { return "{title: " + std::string(100 * kMegabyte, 'x') + "\xff}"; },
            "Reader error: invalid leading UTF-8 octet: #FF at "
                + std::to_string(8 + 100 * kMegabyte) + "\n"},
        // 100,000 levels, in each style that nests: the reader refuses at
        // the first level it cannot handle and never reads the rest.
        {"deep_flow_sequences", [] { return repeat("[", 100000) + repeat("]", 100000); },
            "badly placed list!\n"},
        {"deep_flow_mappings", [] { return repeat("{a: ", 100000) + repeat("}", 100000); },
            "Can't handle more than 1000 levels of nesting\n"},
        {"deep_flow_in_element",
            [] {
                return "{title: t, textcontrol: " + repeat("[", 100000) + repeat("]", 100000) + "}";
            },
            "badly placed list!\n"},
        {"deep_block_sequences", [] { return "textcontrol:\n" + repeat("- ", 100000) + "x\n"; },
            "badly placed list!\n"},
        {"deep_block_mappings", [] { return repeat("? ", 100000) + "x\n"; },
            "Can't handle more than one mapping level\n"},
    };
    // A kilobyte of noise, from a few fixed seeds so that a failure is
    // reproducible.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        table.push_back({"random_1kb_seed" + std::to_string(seed),
            [seed] { return randomBytes(seed, 1024); }, ""});
    return table;
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, testing::ValuesIn(cases()),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Files that cannot be read end the run before anything else: the
// couldn't-open line and status 255.
class UnopenableFileTest : public testing::Test {
protected:
    ScratchFolder fDir;
};

TEST_F(UnopenableFileTest, Directory)
{
    Outcome run = runToEnd(Launch({"-f", fDir.Path()}));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Couldn't open " + fDir.Path() + "\n");
}

TEST_F(UnopenableFileTest, NoReadPermission)
{
    // Root reads any file: the program runs as nobody, from a copy that
    // nobody can reach wherever the build tree lies (the executable, and
    // the X driver module it loads from beside it).
    std::string file = fDir.Write("secret.yml", "{title: Secret, textcontrol: Name}");
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    Launch launch({"-f", file});
    launch.dropPrivileges = true;
    launch.executable = fDir.PathOf("knobwork");
    std::filesystem::path built(knobworkPath());
    std::filesystem::copy_file(built, launch.executable);
    std::filesystem::copy_file(built.parent_path() / "knobwork-x.so", fDir.PathOf("knobwork-x.so"));
    for (const char* name : {"knobwork", "knobwork-x.so"})
        ASSERT_EQ(chmod(fDir.PathOf(name).c_str(), 0755), 0);
    Outcome run = runToEnd(launch);
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 255) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Couldn't open " + file + "\n");

    // The same file readable by nobody gets past the open (to the panel,
    // which needs a display): the refusal above was the permission's.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    Outcome readable = runToEnd(launch);
    EXPECT_EQ(readable.status, 1) << readable.err;
    EXPECT_NE(readable.err.find("display"), std::string::npos) << readable.err;
}

// A directive may hold 256 MiB. A larger one is refused with one message
// and status 255 before more of it is read: a plain file by its size alone,
// a stream that never ends (/dev/zero) once it has given that much. The
// large files are sparse, so they cost no disk.
const off_t kDirectiveCap = off_t(256) << 20;
const char* const kTooLarge = "knobwork: the directive is larger than 256 MiB\n";

struct SizeCase {
    std::string name;
    std::vector<std::string> words;                   // "@NAME" stands for the scratch file NAME
    std::vector<std::pair<std::string, off_t>> files; // name, size: "{title: t}" then NULs
    std::string err;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirectiveSizeTest : public testing::TestWithParam<SizeCase> {
protected:
    ScratchFolder fDir;
};

TEST_P(DirectiveSizeTest, LargerThanTheCapIsRefused)
{
    const SizeCase& c = GetParam();
    for (const auto& [name, size] : c.files) {
        std::string path = fDir.Write(name, "{title: t}");
        ASSERT_EQ(truncate(path.c_str(), size), 0) << path;
    }
    std::vector<std::string> words;
    for (const std::string& word : c.words)
        words.push_back(word[0] == '@' ? fDir.PathOf(word.substr(1)) : word);
    Outcome run = runToEnd(Launch(words));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectiveSizeTest,
    testing::Values(
        SizeCase{"one_byte_over", {"-f", "@big"}, {{"big", kDirectiveCap + 1}}, kTooLarge},
        // Past what a 32-bit length holds: nothing of it may reach the reader.
        SizeCase{
            "two_gib_and_51_bytes", {"-f", "@huge"}, {{"huge", (off_t(2) << 30) + 51}}, kTooLarge},
        SizeCase{
            "over_with_a_plain_word", {"-f", "@big", "x"}, {{"big", kDirectiveCap - 1}}, kTooLarge},
        SizeCase{"over_with_a_word_before", {"x", "-f", "@big"}, {{"big", kDirectiveCap - 1}},
            kTooLarge},
        SizeCase{"over_in_the_second_file", {"-f", "@small", "-f", "@big"},
            {{"small", 10}, {"big", kDirectiveCap - 9}}, kTooLarge},
        SizeCase{"endless_stream", {"-f", "/dev/zero"}, {}, kTooLarge},
        // Exactly the cap is read whole and goes to the reader, which stops at
        // the first NUL after the title.
        SizeCase{"exactly_the_cap", {"-f", "@big"}, {{"big", kDirectiveCap}},
            "Reader error: control characters are not allowed: #0 at 10\n"}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

} // namespace
} // namespace reliability

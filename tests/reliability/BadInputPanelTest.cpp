// Odd directives that the reader accepts: each must open a normal panel that
// a user can answer. The real executable runs under the test's display; the
// test types into the first field where the case says so and presses Done,
// presses the first control, or closes the window as a window manager's
// close box does, and compares standard output byte for byte. Nothing may
// appear on standard error.
#include "tests/reliability/PanelDriver.h"
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenProbe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace reliability {
namespace {

using testsupport::Launch;
using testsupport::Outcome;
using testsupport::Program;
using testsupport::ScratchFolder;

enum class Source { File, Fifo, Stdin };
enum class Answer {
    Done,
    Close,
    First,     // a click on the first control, a button that closes the panel
    FirstItem, // the first control is a menu: its first item picked, then Done
};

struct PanelCase {
    std::string name;
    std::function<std::string()> directive;
    std::string title;
    std::string typed; // typed into the first field, if any
    Answer answer;
    std::function<std::string()> expected;
    Source source = Source::File;
    std::string err = ""; // the warnings on standard error
};

void PrintTo(const PanelCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<std::string()> text(const std::string& value)
{
    return [value] { return value; };
}

// UTF-16 of an ASCII-and-Latin-1 text, with its byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char16_t unit : text) {
        char high = char(unit >> 8), low = char(unit & 0xff);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string checkBoxes(int count, const char* prefix)
{
    std::string list;
    for (int i = 0; i < count; i++)
        list += ", checkbox: {label: " + std::string(prefix) + std::to_string(i) + ", init: on}";
    return list;
}

std::string checkBoxLines(int count, const char* prefix)
{
    std::string lines;
    for (int i = 0; i < count; i++)
        lines += std::string(prefix) + std::to_string(i) + "\n";
    return lines;
}

const size_t kMegabyte = 1 << 20;

// About 350 KB of numbers and blanks: millions of pixels wide, and more
// glyphs than one drawing request of the X protocol may carry.
std::string longText()
{
    std::string text;
    for (int i = 1; i <= 60000; i++)
        text += std::to_string(i) + (i < 60000 ? " " : "");
    return text;
}

// One letter under 150,000 combining accents: narrow, but as many glyphs.
std::string longNarrowText()
{
    std::string text = "a";
    for (int i = 0; i < 150000; i++)
        text += "\xcc\x81";
    return text;
}

// A panel with the long text as the label of the given kind; the line Done
// (or the button) writes for it comes from `answer`.
PanelCase longLabel(const std::string& name, const std::string& before, const std::string& after,
    Answer answer, std::function<std::string(const std::string&)> lines,
    std::function<std::string()> label = longText)
{
    std::string title = "Long " + name;
    return {"long_label_" + name,
        [=] { return "{title: " + title + ", " + before + label() + after + "}"; }, title, "",
        answer, [=] { return lines(label()); }};
}

std::vector<PanelCase> cases()
{
    const std::u16string wide = u"{title: Wide, textcontrol: {label: N, init: Gr\u00fc\u00dfe}}";
    return {
        // The parser finds the encoding by the byte-order mark; the lines
        // come out in UTF-8.
        {"utf16le_bom", [=] { return utf16(wide, false); }, "Wide", "", Answer::Done,
            text("Gr\xc3\xbc\xc3\x9f"
                 "e\n")},
        {"utf16be_bom", [=] { return utf16(wide, true); }, "Wide", "", Answer::Done,
            text("Gr\xc3\xbc\xc3\x9f"
                 "e\n")},
        // An alias is no value: the next scalar becomes the check box's
        // label, and the last one a key with no value.
        {"undefined_alias", text("{title: Alias, checkbox: *nowhere, textcontrol: N}"), "Alias", "",
            Answer::Done, text("\n"), Source::File,
            "knobwork: warning: line 1, column 26: the alias *nowhere is not followed: the next"
            " text takes its place (quote a text that begins with *)\n"
            "knobwork: warning: line 1, column 49: \"N\" has no value; ignored\n"},
        // A megabyte in a field comes back whole, with the typed end.
        {"scalar_1mb",
            [] {
                return "{title: Mega, textcontrol: {label: N, init: " + std::string(kMegabyte, 'x')
                    + "}}";
            },
            "Mega", "", Answer::Done, [] { return std::string(kMegabyte, 'x') + "\n"; }},
        // A hundred megabytes of comments before a small panel.
        {"file_100mb",
            [] {
                std::string line = "# " + std::string(98, '-') + "\n";
                std::string bytes;
                bytes.reserve(100 * kMegabyte + 100);
                while (bytes.size() < 100 * kMegabyte)
                    bytes += line;
                return bytes + "{title: Hundred, checkbox: {label: V, init: on}}\n";
            },
            "Hundred", "", Answer::Done, text("V\n")},
        // Numbers past the 32-bit range stop at its ends.
        {"numbers_beyond_int32",
            text("{title: Int, slider: {label: Up, min: -99999999999, max: 99999999999,"
                 " init: 99999999999}, slider: {label: Down, min: -99999999999,"
                 " max: 99999999999, init: -99999999999}, menu: {items: [a, b],"
                 " init: 99999999999}}"),
            "Int", "", Answer::Done, text("2147483647\n-2147483648\na\n")},
        // Negative sizes and offsets that keep the row on the screen.
        {"negative_sizes_and_offsets",
            text("{title: Neg, textcontrol: {label: N, width: -100, height: -50, pos: below -40 "
                 "-30},"
                 " checkbox: {label: V, init: on, width: -10, height: -10, pos: right -500 -20}}"),
            "Neg", "", Answer::Done, text("\nV\n")},
        // Sizes, offsets and a window position far beyond any screen: the
        // panel still comes up and closes.
        {"huge_sizes_and_offsets",
            text("{title: Huge, panel: 99999999999 -99999999999, textcontrol: {label: N,"
                 " width: 99999999999, height: 99999999999}, checkbox: {label: V,"
                 " pos: below 2147483647 -2147483648}, button: {label: B,"
                 " pos: right -99999999999 99999999999}}"),
            "Huge", "", Answer::Close, text("")},
        // Ten thousand check boxes piled on one spot (each placed below the
        // last and moved back up) leave Done on the screen: every line
        // comes, in order.
        {"controls_10000_piled",
            [] {
                return "{title: Piled, height: 30, pos: below 0 -32" + checkBoxes(10000, "c") + "}";
            },
            "Piled", "", Answer::Done, [] { return checkBoxLines(10000, "c"); }},
        // In one column they reach far past the screen's bottom; the
        // panel still opens and closes.
        {"controls_10000_column", [] { return "{title: Column" + checkBoxes(10000, "c") + "}"; },
            "Column", "", Answer::Close, text("")},
        // A label too wide for any window, on every kind of element that
        // shows one: the panel shows what fits, and the answers keep the
        // whole text.
        longLabel("label", "label: ", ", checkbox: {label: V, init: on}", Answer::Done,
            [](const std::string&) { return "V\n"; }),
        longLabel("checkbox", "checkbox: {init: on, label: ", "}", Answer::Done,
            [](const std::string& label) { return label + "\n"; }),
        longLabel(
            "checkbox_narrow", "checkbox: {init: on, label: ", "}", Answer::Done,
            [](const std::string& label) { return label + "\n"; }, longNarrowText),
        longLabel("button", "button: {done: yes, label: ", "}", Answer::First,
            [](const std::string& label) { return label + "\n"; }),
        longLabel("textcontrol", "textcontrol: {init: abc, label: ", "}", Answer::Done,
            [](const std::string&) { return "abc\n"; }),
        // The tall label keeps the pop-up clear of the button row, so that
        // Done is found in fresh paint once the pop-up has gone.
        longLabel("menu_item", "menu: {init: 2, items: [",
            ", b]}, label: {label: under, height: 60}", Answer::FirstItem,
            [](const std::string& label) { return label + "\n"; }),
        longLabel("slider", "slider: {init: 7, label: ", "}", Answer::Done,
            [](const std::string&) { return "7\n"; }),
        // A FIFO and /dev/stdin fed from a pipe are read to their end like
        // any file.
        {"fifo", text("{title: Fifo, textcontrol: {label: N}}"), "Fifo", "piped", Answer::Done,
            text("piped\n"), Source::Fifo},
        {"dev_stdin", text("{title: Stdin, textcontrol: {label: N}}"), "Stdin", "fed", Answer::Done,
            text("fed\n"), Source::Stdin},
    };
}

// Clicks the first item of the pop-up menu that opens, on the part of the
// pop-up that is on the screen; false when none opens.
bool pickFirstItem(testsupport::XDriver& x)
{
    // The list opens over the bar: take the tallest pop-up once it shows.
    std::vector<unsigned long> shown;
    if (!testsupport::waitUntil([&] { return !(shown = testsupport::popUps(x)).empty(); }, 20))
        return false;
    testsupport::WindowGeometry popUp;
    for (unsigned long window : shown) {
        testsupport::WindowGeometry geometry;
        if (x.Geometry(window, &geometry) && geometry.height > popUp.height)
            popUp = geometry;
    }
    if (popUp.height == 0)
        return false;
    // An item is a line of text high; the first starts at the top.
    x.Click(std::max(popUp.x, 0) + 20, popUp.y + 10);
    x.Sync();
    return testsupport::waitUntil([&] { return testsupport::popUps(x).empty(); }, 20);
}

class BadInputPanelTest : public testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override
    {
        const char* display = getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "needs an X display";
        fDisplay = display;
    }

    std::string fDisplay;
    ScratchFolder fDir;
};

TEST_P(BadInputPanelTest, OpensANormalPanel)
{
    const PanelCase& c = GetParam();
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);

    Launch launch;
    launch.display = fDisplay;
    std::thread fifoWriter;
    switch (c.source) {
        case Source::File:
            launch.words = {"-f", fDir.Write("directive.yml", c.directive())};
            break;
        case Source::Fifo: {
            std::string fifo = fDir.PathOf("directive.fifo");
            ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
            launch.words = {"-f", fifo};
            std::string bytes = c.directive();
            // The open blocks until the program opens its end.
            fifoWriter = std::thread([fifo, bytes] {
                int fd = open(fifo.c_str(), O_WRONLY);
                if (fd < 0)
                    return;
                ssize_t written = write(fd, bytes.data(), bytes.size());
                (void)written;
                close(fd);
            });
            break;
        }
        case Source::Stdin:
            launch.words = {"-f", "/dev/stdin"};
            launch.feedInput = true;
            launch.input = c.directive();
            break;
    }

    Program run(launch);
    ASSERT_TRUE(run.Started());
    unsigned long window = user.WaitForPanel(c.title, 60);
    if (fifoWriter.joinable())
        fifoWriter.join();
    ASSERT_NE(window, 0u) << "no panel; standard error: " << run.ErrSoFar();
    if (!c.typed.empty())
        user.TypeIntoField(window, 75, c.typed);
    switch (c.answer) {
        case Answer::Done:
            EXPECT_TRUE(user.ClickDone(window));
            break;
        case Answer::Close:
            x.SendDeleteWindow(window);
            break;
        case Answer::First:
            EXPECT_TRUE(user.ClickFirstControl(window));
            break;
        case Answer::FirstItem:
            EXPECT_TRUE(user.ClickFirstControl(window));
            EXPECT_TRUE(pickFirstItem(x));
            EXPECT_TRUE(user.ClickDone(window));
            break;
    }
    const Outcome& end = run.Wait(60);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, c.err);
    std::string expected = c.expected();
    EXPECT_EQ(end.out.size(), expected.size());
    EXPECT_TRUE(end.out == expected)
        << "standard output (first 300 bytes): " << end.out.substr(0, 300);
    EXPECT_TRUE(x.WaitUntilGone(window));
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputPanelTest, testing::ValuesIn(cases()),
    [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

} // namespace
} // namespace reliability

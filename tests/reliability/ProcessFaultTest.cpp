// Faults from around the process while its panel is up: where the answers
// go, signals (also while the answers are written), the X server going
// away, and a real window manager closing the window. The real executable
// runs with real input; every run must end by itself, in the way the case
// says, without a partial line.
#include "tests/reliability/PanelDriver.h"
#include "tests/reliability/XServer.h"
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace reliability {
namespace {

using testsupport::knobworkPath;
using testsupport::Launch;
using testsupport::Outcome;
using testsupport::Output;
using testsupport::Program;
using testsupport::ScratchFolder;

std::string sharedDisplay()
{
    const char* display = getenv("DISPLAY");
    return display != nullptr ? display : "";
}

// A checked box's line: 31 bytes each, so that a few thousand of them are
// more than a pipe holds, and so that no line ends where a block of 4096
// bytes does (a write cut at such a block cuts a line).
std::string boxLabel(int i)
{
    std::string label = "box " + std::to_string(i) + " ";
    return label + std::string(30 - label.size(), '-');
}

// Check boxes piled on one spot (each placed below the last and moved back
// up), so that Done stays on the screen. One word per element, as a script
// that builds its directive word by word would pass it: no word comes near
// the kernel's limit for one argument.
std::vector<std::string> piledCheckBoxWords(const std::string& title, int count)
{
    std::vector<std::string> words = {"{title: " + title + ", height: 30, pos: below 0 -32"};
    for (int i = 0; i < count; i++)
        words.push_back(", checkbox: {label: " + boxLabel(i) + ", init: on}");
    words.push_back("}");
    return words;
}

// Points the test's own connections at another server for a while.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& display) : fSaved(sharedDisplay())
    {
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~DisplayVariable()
    {
        if (fSaved.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", fSaved.c_str(), 1);
    }

private:
    std::string fSaved;
};

std::string lines(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += boxLabel(i) + "\n";
    return text;
}

// 93 KB of answers: more than a pipe buffers.
const int kManyBoxes = 3000;

// Whether got is the beginning of all, whole lines only, and not all of it.
testing::AssertionResult wholeLinesOf(const std::string& all, const std::string& got)
{
    if (got.empty())
        return testing::AssertionFailure() << "no line at all";
    if (got.size() >= all.size())
        return testing::AssertionFailure() << "all " << got.size() << " bytes arrived";
    if (all.compare(0, got.size(), got) != 0)
        return testing::AssertionFailure() << "lines that were not written";
    if (got.back() != '\n') {
        size_t start = got.rfind('\n') + 1;
        return testing::AssertionFailure()
            << "a cut line after " << std::count(got.begin(), got.end(), '\n') << " whole ones: \""
            << got.substr(start) << "\"";
    }
    return testing::AssertionSuccess();
}

// An 8 KB file system of the test's own, a small disk to fill.
class SmallDisk {
public:
    SmallDisk()
    {
        if (mount("knobwork-test", fDir.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k")
            != 0)
            fError = strerror(errno);
    }
    ~SmallDisk()
    {
        if (fError.empty())
            umount2(fDir.Path().c_str(), MNT_DETACH);
    }
    // Empty once the file system is mounted.
    const std::string& Error() const { return fError; }
    std::string File(const std::string& name) const { return fDir.PathOf(name); }

private:
    ScratchFolder fDir;
    std::string fError;
};

const std::string kNoSpace = "knobwork: cannot write the answers: No space left on device\n";
const std::string kNoDescriptor = "knobwork: cannot write the answers: Bad file descriptor\n";

struct OutputCase {
    std::string name;
    Output output; // Output::File: a file on a small disk
    bool closeInput;
    int checkBoxes; // 0: one text field, answered with typed text
    int status;
    std::string err;
    std::string expected; // what arrives, where the test can read it
    bool partly;          // only whole lines from the start of expected arrive
};

void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputFaultTest : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override
    {
        if (sharedDisplay().empty())
            GTEST_SKIP() << "needs an X display";
    }
};

// Done with the answers going nowhere: answers that cannot be written end
// the run with one line naming the error and status 1, and leave no cut
// line behind; a reader that has gone away is no error (status 0, no word).
TEST_P(OutputFaultTest, DoneSaysWhatBecameOfTheAnswers)
{
    const OutputCase& c = GetParam();
    std::unique_ptr<SmallDisk> disk;
    if (c.output == Output::File) {
        disk = std::make_unique<SmallDisk>();
        if (!disk->Error().empty())
            GTEST_SKIP() << "cannot mount an 8 KB tmpfs: " << disk->Error();
    }
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);

    Launch launch;
    launch.display = sharedDisplay();
    launch.output = c.output;
    if (disk)
        launch.outputFile = disk->File("answers");
    launch.closeInput = c.closeInput;
    launch.words = c.checkBoxes > 0 ? piledCheckBoxWords("Lost", c.checkBoxes)
                                    : std::vector<std::string>{"{title: Lost, textcontrol: N}"};
    Program run(launch);
    ASSERT_TRUE(run.Started());
    unsigned long window = user.WaitForPanel("Lost");
    ASSERT_NE(window, 0u) << run.ErrSoFar();
    if (c.checkBoxes == 0)
        user.TypeIntoField(window, 75, "abc");
    EXPECT_TRUE(user.ClickDone(window));
    const Outcome& end = run.Wait(60);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.err, c.err);
    std::string arrived = end.out;
    if (disk) {
        std::ifstream file(launch.outputFile, std::ios::binary);
        arrived.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (c.partly)
        EXPECT_TRUE(wholeLinesOf(c.expected, arrived));
    else
        EXPECT_TRUE(arrived == c.expected) << arrived.substr(0, 200);
    EXPECT_TRUE(x.WaitUntilGone(window));
}

INSTANTIATE_TEST_SUITE_P(Table, OutputFaultTest,
    testing::Values(
        // The same panel with a reader, for comparison.
        OutputCase{"pipe", Output::Pipe, false, 0, 0, "", "abc\n", false},
        OutputCase{
            "pipe_many_lines", Output::Pipe, false, kManyBoxes, 0, "", lines(kManyBoxes), false},
        // A full disk takes 8 KB of the answers: the lines that fit, whole.
        OutputCase{"small_disk_many_lines", Output::File, false, kManyBoxes, 1, kNoSpace,
            lines(kManyBoxes), true},
        OutputCase{"dev_full", Output::Full, false, 0, 1, kNoSpace, "", false},
        OutputCase{"dev_full_many_lines", Output::Full, false, kManyBoxes, 1, kNoSpace, "", false},
        OutputCase{"stdout_closed", Output::Closed, false, 0, 1, kNoDescriptor, "", false},
        // With 0 and 1 both closed, no descriptor the program opens may take
        // their numbers and take the answers instead.
        OutputCase{"stdin_and_stdout_closed_many_lines", Output::Closed, true, kManyBoxes, 1,
            kNoDescriptor, "", false},
        OutputCase{"broken_pipe", Output::Broken, false, 0, 0, "", "", false},
        OutputCase{"broken_pipe_many_lines", Output::Broken, false, kManyBoxes, 0, "", "", false}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

// A button of the directive that keeps the window open ends the run all
// the same when its answers cannot be written: a second press would only
// lose a second set.
TEST(ActionButtonOutputTest, LostAnswersEndTheRun)
{
    if (sharedDisplay().empty())
        GTEST_SKIP() << "needs an X display";
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    Launch launch({"{title: Lost, button: Apply, textcontrol: N}"});
    launch.display = sharedDisplay();
    launch.output = Output::Full;
    Program run(launch);
    unsigned long window = user.WaitForPanel("Lost");
    ASSERT_NE(window, 0u) << run.ErrSoFar();
    // The button is the first control, in the top row.
    user.ClickIn(window, 20, 10);
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung) << "the window stayed open";
    EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, kNoSpace);
    EXPECT_TRUE(x.WaitUntilGone(window));
}

class SignalTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (sharedDisplay().empty())
            GTEST_SKIP() << "needs an X display";
    }
};

// A signal while the user is typing ends the run at once, with nothing
// written: no half answer reaches the script.
TEST_P(SignalTest, EndsWithoutAnyLine)
{
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    Launch launch({"{title: Signalled, textcontrol: N, checkbox: {label: V, init: on}}"});
    launch.display = sharedDisplay();
    Program run(launch);
    unsigned long window = user.WaitForPanel("Signalled");
    ASSERT_NE(window, 0u) << run.ErrSoFar();
    user.TypeIntoField(window, 75, "half");
    run.Signal(GetParam());
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "");
    // The default action of both signals: the shell sees 128 + the signal.
    EXPECT_EQ(end.signal, GetParam());
    EXPECT_TRUE(x.WaitUntilGone(window));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::Values(SIGTERM, SIGINT),
    [](const testing::TestParamInfo<int>& info) {
        return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
    });

// A pipe holds 64 KB: once this much waits in it, unread, the program is
// in the middle of its answers and cannot write on.
const size_t kPipeNearlyFull = 60000;

struct SignalCase {
    std::string name;
    int signal;
    bool longLine; // one text field whose answer is longer than a pipe holds
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SignalDuringAnswersTest : public testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override
    {
        if (sharedDisplay().empty())
            GTEST_SKIP() << "needs an X display";
    }
    ScratchFolder fDir;
};

// Done with a reader that takes nothing more, then a termination signal:
// the run ends by that signal, at once, and the reader finds only whole
// lines, the line being written completed first. A line that the reader
// will never take whole does not keep the run from ending.
TEST_P(SignalDuringAnswersTest, EndsByTheSignalAfterAWholeLine)
{
    const SignalCase& c = GetParam();
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    const std::string longAnswer(200000, 'a');
    Launch launch;
    launch.display = sharedDisplay();
    launch.output = Output::Stalled;
    if (c.longLine)
        launch.words = {"-f",
            fDir.Write(
                "long.yml", "{title: Stalled, textcontrol: {label: N, init: " + longAnswer + "}}")};
    else
        launch.words = piledCheckBoxWords("Stalled", kManyBoxes);
    Program run(launch);
    ASSERT_TRUE(run.Started());
    unsigned long window = user.WaitForPanel("Stalled");
    ASSERT_NE(window, 0u) << run.ErrSoFar();
    EXPECT_TRUE(user.ClickDone(window));
    ASSERT_TRUE(testsupport::waitUntil([&] { return run.StalledBytes() >= kPipeNearlyFull; }, 30))
        << "the answers never filled the pipe: " << run.StalledBytes() << " bytes";
    run.Signal(c.signal);
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung) << "a reader that takes nothing made the run unkillable";
    EXPECT_EQ(end.signal, c.signal) << "status " << end.status << ", stderr " << end.err;
    EXPECT_EQ(end.err, "");
    if (!c.longLine) {
        EXPECT_TRUE(wholeLinesOf(lines(kManyBoxes), end.out));
    }
    EXPECT_TRUE(x.WaitUntilGone(window));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAnswersTest,
    testing::Values(SignalCase{"SIGTERM", SIGTERM, false}, SignalCase{"SIGHUP", SIGHUP, false},
        SignalCase{"SIGINT", SIGINT, false}, SignalCase{"SIGTERM_in_a_long_line", SIGTERM, true}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// The X server dies under the panel: one line on standard error, status 1,
// and no hang in a thread still waiting for the server.
TEST(ServerGoneTest, EndsWithOneMessageAndStatus1)
{
    XServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    Launch launch({"{title: Orphan, textcontrol: N}"});
    launch.display = server.Display();
    Program run(launch);
    {
        DisplayVariable pointed(server.Display());
        testsupport::XDriver x;
        ASSERT_TRUE(x.IsOpen());
        PanelDriver user(x);
        unsigned long window = user.WaitForPanel("Orphan");
        ASSERT_NE(window, 0u) << run.ErrSoFar();
        user.TypeIntoField(window, 75, "lost");
        // The test's own connection goes before the server does.
    }
    server.Kill();
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.out, "");
    ASSERT_FALSE(end.err.empty());
    EXPECT_EQ(end.err.find('\n'), end.err.size() - 1) << end.err;
    EXPECT_EQ(end.err.rfind("knobwork: ", 0), 0u) << end.err;
}

// Where a descriptor of the running program leads ("/dev/null",
// "socket:[123]", "pipe:[456]"); empty when it is closed.
std::string descriptorTarget(pid_t pid, int fd)
{
    std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[256];
    ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

// Started with standard input and output closed, the program's own
// descriptors (its threads' files, its wake-up pipe, the X connection) would
// take 0 and 1, and the answers would be written into them. Both stay
// /dev/null's instead, on one CPU, where the program's threads interleave
// most, run after run: Done then finds standard output closed, as it was
// given (one line, status 1), and the close box ends the run as usual
// (nothing said, status 0). Any X error would be a line of its own.
TEST(ClosedDescriptorsTest, NeitherTheAnswersNorTheXConnectionTakeTheirPlace)
{
    if (sharedDisplay().empty())
        GTEST_SKIP() << "needs an X display";
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    const int kRuns = 50;
    for (int i = 0; i < kRuns; i++) {
        bool done = i % 2 == 0;
        SCOPED_TRACE("run " + std::to_string(i + 1) + (done ? ", Done" : ", the close box"));
        std::string title = "Closed " + std::to_string(i + 1);
        Launch launch({"-c", "0", knobworkPath(), "{title: " + title + ", textcontrol: N}"});
        launch.executable = "/usr/bin/taskset";
        launch.display = sharedDisplay();
        launch.output = Output::Closed;
        launch.closeInput = true;
        Program run(launch);
        ASSERT_TRUE(run.Started());
        unsigned long window = user.WaitForPanel(title);
        ASSERT_NE(window, 0u) << run.ErrSoFar();
        EXPECT_EQ(descriptorTarget(run.Pid(), 0), "/dev/null");
        EXPECT_EQ(descriptorTarget(run.Pid(), 1), "/dev/null");
        if (done)
            EXPECT_TRUE(user.ClickDone(window));
        else
            x.SendDeleteWindow(window);
        const Outcome& end = run.Wait(60);
        EXPECT_FALSE(end.hung);
        EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
        EXPECT_EQ(end.status, done ? 1 : 0);
        EXPECT_EQ(end.err, done ? kNoDescriptor : "");
        if (HasFailure())
            break;
    }
}

// Under a real window manager (openbox): its close request, sent the way
// desktop tools send it (_NET_CLOSE_WINDOW, by wmctrl), is the close box:
// nothing written, status 0. Done still answers in a managed window.
class WindowManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (system("command -v openbox >/dev/null && command -v wmctrl >/dev/null") != 0)
            GTEST_SKIP() << "needs openbox and wmctrl";
        fServer = std::make_unique<XServer>();
        ASSERT_FALSE(fServer->Display().empty()) << "Xvfb did not start";
        ASSERT_TRUE(fServer->StartWindowManager()) << "openbox did not take the screen";
        fPointed = std::make_unique<DisplayVariable>(fServer->Display());
    }

    void TearDown() override
    {
        fPointed.reset();
        fServer.reset();
    }

    // The manager gives a new window the focus, and the window its first
    // field. Keys are typed only then, without a click: the manager holds
    // every click in the window until it has seen it, so keys typed right
    // after a click could reach the field before the click does.
    void TypeOnceFocused(testsupport::XDriver& x, unsigned long window, const std::string& text)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return x.FocusedWindow() == window; }))
            << "the window manager never gave the panel the focus";
        x.TypeText(text);
        x.Sync();
    }

    // The managed panel both tests open, on the fixture's server.
    Launch ManagedLaunch() const
    {
        Launch launch({"{title: Managed, textcontrol: N, checkbox: {label: V, init: on}}"});
        launch.display = fServer->Display();
        return launch;
    }

    // Waits for the panel to map and for the manager to take it.
    void WaitUntilManaged(PanelDriver& user, Program& run, unsigned long* window)
    {
        *window = user.WaitForPanel("Managed");
        ASSERT_NE(*window, 0u) << run.ErrSoFar();
        ASSERT_TRUE(user.WaitUntilManaged(*window));
    }

    std::unique_ptr<XServer> fServer;
    std::unique_ptr<DisplayVariable> fPointed;
};

TEST_F(WindowManagerTest, CloseRequestIsTheCloseBox)
{
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    Launch launch = ManagedLaunch();
    Program run(launch);
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(WaitUntilManaged(user, run, &window));
    TypeOnceFocused(x, window, "typed");
    EXPECT_EQ(runWithDisplay(fServer->Display(), "wmctrl -F -c Managed"), 0);
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "");
    EXPECT_TRUE(x.WaitUntilGone(window));
}

TEST_F(WindowManagerTest, DoneAnswersInAManagedWindow)
{
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    Launch launch = ManagedLaunch();
    Program run(launch);
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(WaitUntilManaged(user, run, &window));
    TypeOnceFocused(x, window, "typed");
    EXPECT_TRUE(user.ClickDone(window));
    const Outcome& end = run.Wait(30);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.out, "typed\nV\n") << end.err;
    EXPECT_EQ(end.err, "");
}

} // namespace
} // namespace reliability

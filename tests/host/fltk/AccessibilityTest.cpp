// The panel on the accessibility bus, as a screen reader meets it. The test
// runs under a session bus of its own (dbus-run-session, see
// CMakeLists.txt), starts the accessibility bus's launcher on it, an X
// server of its own with a window manager, and the real executable; an
// assistive tool written with pyatspi (atspi_probe.py) reads the panel's
// tree, fills it in through the accessibility interfaces alone and presses
// Done by its action, and listens for focus events while real Tab keys move
// the focus, type, toggle and slide. Without an accessibility bus the panel starts as before:
// nothing of ATK is loaded and nothing is said.
#include "tests/reliability/XServer.h"
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Wait.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <signal.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::Launch;
using testsupport::Program;
using testsupport::waitUntil;

const char* const kProbe = KNOBWORK_TEST_SOURCE_DIR "/atspi_probe.py";

// Every kind of element, with its start values.
const std::vector<std::string> kPanel
    = {"{title: Probe, width: 260, div: 90, textcontrol: {label: Project name, init: rocket},"
       " password: {label: Secret, init: hunter2},"
       " label: Language, menu: {items: [C++, Rust, Go], pos: right},"
       " checkbox: {label: Initialise git, init: on, pos: below left},"
       " slider: {label: Indent width, min: 2, max: 8, init: 4},"
       " radio: {label: Colour, items: [Red, Green], init: 2},"
       " number: {label: Copies, min: 1, max: 9, init: 3}, button: Apply}"};

Launch program(const std::string& executable, std::vector<std::string> words)
{
    Launch launch(std::move(words));
    launch.executable = executable;
    launch.name = executable.substr(executable.rfind('/') + 1);
    return launch;
}

bool busNameOwned(const char* name)
{
    Program ask(program("/usr/bin/dbus-send",
        {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
            "org.freedesktop.DBus.NameHasOwner", std::string("string:") + name}));
    const testsupport::Outcome& outcome = ask.Wait(30);
    return outcome.status == 0 && outcome.out.find("boolean true") != std::string::npos;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a thread of the process has that name.
bool hasThread(pid_t pid, const std::string& name)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            found = found || readFile(tasks + "/" + entry->d_name + "/comm") == name + "\n";
    }
    closedir(dir);
    return found;
}

// The panel ended well, with these answers and nothing on standard error.
void expectAnswers(Program& knobwork, const std::string& answers)
{
    const testsupport::Outcome& outcome = knobwork.Wait(60);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, answers);
    EXPECT_EQ(outcome.err, "");
}

bool mapsLibrary(pid_t pid, const std::string& soname)
{
    return readFile("/proc/" + std::to_string(pid) + "/maps").find(soname) != std::string::npos;
}

class AccessibilityTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fServer = new reliability::XServer;
        ASSERT_FALSE(fServer->Display().empty()) << "no X server";
        ASSERT_TRUE(fServer->StartWindowManager()) << "openbox did not take the screen";
        // The programs started from here, and the test's own X connection,
        // use the test's server.
        setenv("DISPLAY", fServer->Display().c_str(), 1);
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        // The accessibility bus's socket goes into the runtime folder: one
        // of the test's own, apart from any other run's.
        fRuntime = new testsupport::ScratchFolder("knobwork-a11y-");
        setenv("XDG_RUNTIME_DIR", fRuntime->Path().c_str(), 1);
        // The launcher's bus and registry outlive it and would hold its
        // output open: they write nowhere, and go with its process group.
        fLauncher = new Program(program("/bin/sh",
            {"-c",
                "exec /usr/libexec/at-spi-bus-launcher --launch-immediately"
                " </dev/null >/dev/null 2>&1"}));
        ASSERT_TRUE(fLauncher->Started());
        ASSERT_TRUE(waitUntil([] { return busNameOwned("org.a11y.Bus"); }, 60))
            << "the accessibility bus did not start";
    }

    static void TearDownTestSuite()
    {
        // The launcher leads a process group of its own (Program starts it
        // in a session of its own), with the bus and the registry in it.
        if (fLauncher && fLauncher->Started()) {
            kill(-fLauncher->Pid(), SIGTERM);
            fLauncher->Wait(60);
        }
        delete fLauncher;
        delete fRuntime;
        delete fServer;
    }

    static Launch panel()
    {
        Launch launch(kPanel);
        launch.display = fServer->Display();
        return launch;
    }

    static Launch probe(std::vector<std::string> words)
    {
        return program("/usr/bin/python3", [&] {
            words.insert(words.begin(), kProbe);
            return words;
        }());
    }

    static reliability::XServer* fServer;
    static Program* fLauncher;
    static testsupport::ScratchFolder* fRuntime;
};

reliability::XServer* AccessibilityTest::fServer = nullptr;
Program* AccessibilityTest::fLauncher = nullptr;
testsupport::ScratchFolder* AccessibilityTest::fRuntime = nullptr;

TEST_F(AccessibilityTest, ReadsTheTreeOfEveryKind)
{
    Program knobwork(panel());
    Program tree(probe({"tree", "Probe"}));
    const testsupport::Outcome& read = tree.Wait(90);
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    // A password's text is as many bullets as it has characters, never
    // the text itself. The slider's read-out is a label of its own; a label is not focusable;
    // the menu is a combo box named by its marked item; Done is the default.
    EXPECT_EQ(read.out,
        "frame 'Probe' enabled,showing,active\n"
        "  text 'Project name' focusable,focused,enabled,showing,editable text='rocket'\n"
        "  password text 'Secret' focusable,enabled,showing,editable"
        " text='\u2022\u2022\u2022\u2022\u2022\u2022\u2022'\n"
        "  label 'Language' enabled,showing text='Language'\n"
        "  combo box 'C++' focusable,enabled,showing selection=['C++']\n"
        "    menu '' enabled,showing\n"
        "      menu item 'C++' enabled,showing,selected actions=click\n"
        "      menu item 'Rust' enabled,showing actions=click\n"
        "      menu item 'Go' enabled,showing actions=click\n"
        "  check box 'Initialise git' focusable,enabled,showing,checkable,checked actions=click\n"
        "  slider 'Indent width' focusable,enabled,showing value=4[2..8]\n"
        "  label '4' enabled,showing text='4'\n"
        "  label 'Colour' enabled,showing text='Colour'\n"
        "  radio button 'Red' focusable,enabled,showing,checkable actions=click\n"
        "  radio button 'Green' focusable,enabled,showing,checkable,checked actions=click\n"
        "  spin button 'Copies' focusable,enabled,showing,editable value=3[1..9] text='3'\n"
        "  push button 'Apply' focusable,enabled,showing actions=click\n"
        "  push button 'CANCEL' focusable,enabled,showing actions=click\n"
        "  push button 'DONE' focusable,enabled,showing,default actions=click\n");
    testsupport::XDriver x;
    unsigned long window = x.WaitForWindow("Probe");
    ASSERT_NE(window, 0u);
    x.SendDeleteWindow(window);
    expectAnswers(knobwork, "");
}

TEST_F(AccessibilityTest, OperatesEveryControlAndPressesDone)
{
    Program knobwork(panel());
    Program tool(probe({"operate", "Probe"}));
    const testsupport::Outcome& operated = tool.Wait(90);
    ASSERT_EQ(operated.status, 0) << operated.out << operated.err;
    // The field as set, then with a word inserted; the password as set;
    // the item picked; the check box toggled off; the slider's new value;
    // the other radio button; the number's new value; Apply not pressed.
    expectAnswers(knobwork, "not typed by a tool\ns3cret\nGo\n\n7\nRed\n8\n\n");
}

// What a reader hears as the user goes through the panel with real keys:
// each control the focus reaches, the text typed (a password's as
// bullets), a mark and a value changed.
TEST_F(AccessibilityTest, ReadersHearWhatTheKeysDo)
{
    struct Step {
        const char* key;
        const char* heard;
    };
    const Step steps[] = {
        {"Tab", "focus password text 'Secret'"},
        // Tab selected the password's text; the key replaced it.
        {"x", "insert password text 'Secret' '\u2022'"},
        {"Tab", "focus combo box 'C++'"},
        {"Tab", "focus check box 'Initialise git'"},
        {"space", "checked check box 'Initialise git' 0"},
        {"Tab", "focus slider 'Indent width'"},
        // The read-out follows the slider.
        {"Right", "value slider 'Indent width' 5\ninsert label '5' '5'"},
    };
    Program knobwork(panel());
    size_t lines = 0;
    for (const Step& step : steps)
        lines += 1 + size_t(std::count(step.heard, step.heard + strlen(step.heard), '\n'));
    Program listener(probe({"listen", "Probe", std::to_string(lines)}));
    // The probe says it listens once it has heard an event of its own
    // making: from then on every event reaches it.
    ASSERT_TRUE(
        waitUntil([&] { return listener.OutSoFar().find("listening\n") != std::string::npos; }, 90))
        << listener.OutSoFar() << listener.ErrSoFar();
    testsupport::XDriver x;
    ASSERT_NE(x.WaitForWindow("Probe"), 0u);
    // One key at a time, as a user listens to each step: keys handled in
    // one turn of the loop are heard as one change.
    std::string expected = "listening\n";
    for (const Step& step : steps) {
        x.PressKey(step.key);
        expected += std::string(step.heard) + "\n";
        EXPECT_TRUE(waitUntil(
            [&] {
                std::string out = listener.OutSoFar();
                return out.size() >= expected.size()
                    && out.compare(out.size() - expected.size(), expected.size(), expected) == 0;
            },
            60))
            << "after " << step.key << ", expected " << step.heard
            << "\nheard: " << listener.OutSoFar() << listener.ErrSoFar();
    }
    EXPECT_EQ(listener.Wait(60).status, 0);
    x.PressKey("Return");
    expectAnswers(knobwork, "rocket\nx\nC++\n\n5\nGreen\n3\n\n");
}

// Without an accessibility bus the panel starts as it always did: no
// thread for the bridge, nothing of ATK or D-Bus loaded, nothing said. With
// a session bus on which no accessibility bus runs, the bridge's thread
// asks and ends, and ATK is still not loaded.
TEST_F(AccessibilityTest, WithoutAnAccessibilityBusNothingIsLoaded)
{
    struct Case {
        const char* what;
        bool sessionBus;
    };
    const Case cases[] = {{"no session bus", false}, {"a session bus without it", true}};
    std::string sessionBus = getenv("DBUS_SESSION_BUS_ADDRESS");
    // A session bus of its own, on which nobody owns the accessibility bus.
    Program daemon(program("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"}));
    ASSERT_TRUE(waitUntil([&] { return daemon.OutSoFar().find('\n') != std::string::npos; }, 30));
    std::string plainBus = daemon.OutSoFar().substr(0, daemon.OutSoFar().find('\n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sessionBus)
            setenv("DBUS_SESSION_BUS_ADDRESS", plainBus.c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::string runtime = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
        unsetenv("XDG_RUNTIME_DIR");
        Program knobwork(panel());
        if (!runtime.empty())
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", sessionBus.c_str(), 1);
        testsupport::XDriver x;
        unsigned long window = x.WaitForWindow("Probe");
        ASSERT_NE(window, 0u);
        if (c.sessionBus)
            EXPECT_TRUE(waitUntil([&] {
                return mapsLibrary(knobwork.Pid(), "libdbus-1.so")
                    && !hasThread(knobwork.Pid(), "a11y bridge");
            })) << "the bridge did not ask the session bus";
        else
            EXPECT_FALSE(mapsLibrary(knobwork.Pid(), "libdbus-1.so"));
        EXPECT_FALSE(mapsLibrary(knobwork.Pid(), "libatk"));
        EXPECT_FALSE(mapsLibrary(knobwork.Pid(), "libglib"));
        x.PressKey("Return");
        expectAnswers(knobwork, "rocket\nhunter2\nC++\nInitialise git\n4\nGreen\n3\n\n");
    }
}

} // namespace

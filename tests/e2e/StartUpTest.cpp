// The moment the panel appears, seen and typed into from outside the real
// executable: the window's pixels from its map on, and keys pressed as soon
// as the map is seen, on the shared display (no window manager) and under a
// window manager of the test's own. The executable is the one the package ships (the
// normal build links FLTK and the C++ runtime as the package does).
#include "tests/e2e/PanelTwin.h"
#include "tests/e2e/WindowFrames.h"
#include "tests/reliability/PanelDriver.h"
#include "tests/reliability/XServer.h"

#include "tests/support/Program.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using e2e::Frame;
using e2e::PanelScreen;
using e2e::PanelTwin;
using e2e::WindowFrames;
using testsupport::Program;

namespace {

const std::string kPanel
    = "{title: Appearing, textcontrol: Name, menu: [a, b, c], checkbox: Verbose}";

class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fX.IsOpen()) << "no X display";
        ASSERT_TRUE(fFrames.IsOpen()) << "no DAMAGE extension";
        // Away from where the window appears: a window that opens under the
        // pointer gets the keyboard (there is no window manager) and may
        // draw itself again for it.
        fX.MoveTo(fFrames.ScreenWidth() - 1, fFrames.ScreenHeight() - 1);
        fX.Sync();
    }

    testsupport::XDriver fX;
    // Made before the program starts, so that its map is seen.
    WindowFrames fFrames;
};

// A compose sequence and a dead key, and what they make in a text field
// (with the unchecked box's empty line after it).
const std::vector<std::string> kComposingKeys = {"Multi_key", "apostrophe", "e", "dead_acute", "a"};
const std::string kComposedAnswers = "\xc3\xa9\xc3\xa1\n\n";

// Keys the keyboard map lacks are lent a keycode; the lending is done
// before the program starts, while no window of it is there to see the map
// change.
void lendKeycodes(testsupport::XDriver& x)
{
    for (const std::string& key : kComposingKeys)
        x.PressKey(key);
    x.Sync();
}

// Types the keys into the window at once.
void typeComposingKeys(testsupport::XDriver& x, unsigned long window)
{
    x.Focus(window);
    for (const std::string& key : kComposingKeys)
        x.PressKey(key);
}

size_t colours(const Frame& frame)
{
    return std::set<uint32_t>(frame.pixels.begin(), frame.pixels.end()).size();
}

#if KNOBWORK_SHIPPED_LINKING
// The shared libraries the running program has mapped, by file name.
std::set<std::string> mappedLibraries(pid_t pid)
{
    std::set<std::string> names;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            names.insert(line.substr(slash + 1));
    }
    return names;
}
#endif

} // namespace

// No blank window: the frame read as soon as the map is seen already holds
// the whole panel, and nothing changes after it.
TEST_F(StartUpTest, TheFrameAtTheMapIsTheSettledOne)
{
    WindowFrames& frames = fFrames;
    Program run(testsupport::withOwnDisplay({kPanel}));
    ASSERT_TRUE(run.Started());
    unsigned long window = frames.WaitForMap();
    ASSERT_NE(window, 0ul) << "no window mapped; stderr: " << run.ErrSoFar();
    ASSERT_TRUE(frames.WaitUntilSettled(run.Pid())) << "the window never settled";

    const std::vector<Frame>& seen = frames.Frames();
    const Frame& first = seen.front();
    const Frame& settled = seen.back();
    // The panel is there at all: text and frames, not one flat colour.
    EXPECT_GT(colours(settled), 10u) << "the settled window is nearly blank";
    EXPECT_TRUE(first == settled) << "the frame at the map differs from the settled one in "
                                  << first.DifferingPixels(settled) << " of "
                                  << settled.pixels.size() << " pixels (" << colours(first)
                                  << " colours at the map)";
    EXPECT_EQ(seen.size(), 1u) << "the window changed after its map";

    fX.SendDeleteWindow(window);
    const testsupport::Outcome& end = run.Wait(20);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
}

// Keys pressed the moment the window is seen, before the program can have
// opened its input method, still compose under a UTF-8 locale: a compose
// sequence and a dead key reach the text field as two accented letters.
TEST_F(StartUpTest, KeysTypedAtTheMapCompose)
{
    lendKeycodes(fX);

    const std::string directive = "{title: Early keys, textcontrol: Name, checkbox: Verbose}";
    PanelTwin twin(directive);
    ASSERT_TRUE(twin.Built());
    WindowFrames& frames = fFrames;
    // The locale decides which Compose table the program's input method reads.
    setenv("LC_ALL", "C.UTF-8", 1);
    Program run(testsupport::withOwnDisplay({directive}));
    unsetenv("LC_ALL");
    ASSERT_TRUE(run.Started());
    unsigned long window = frames.WaitForMap();
    ASSERT_NE(window, 0ul) << "no window mapped; stderr: " << run.ErrSoFar();
    typeComposingKeys(fX, window);

#if KNOBWORK_SHIPPED_LINKING
    // The build under test is the one the package ships: FLTK and the C++
    // runtime inside the executable, the X libraries shared.
    std::set<std::string> libraries = mappedLibraries(run.Pid());
    EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(),
        [](const std::string& name) { return name.rfind("libX11.so", 0) == 0; }));
    for (const char* inside : {"libfltk", "libstdc++"}) {
        EXPECT_FALSE(std::any_of(libraries.begin(), libraries.end(),
            [&](const std::string& name) { return name.rfind(inside, 0) == 0; }))
            << inside << " is a shared library of the executable";
    }
#endif

    PanelScreen screen(fX, twin);
    ASSERT_EQ(screen.Open("Early keys"), "");
    screen.ClickButton("OK button");
    const testsupport::Outcome& end = run.Wait(20);
    ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
    EXPECT_EQ(end.out, kComposedAnswers);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
}

namespace {

// Under a real window manager (openbox) on an X server of the test's own:
// the manager takes the map over and shows the window when it has framed
// it, and the panel draws itself and opens its input method only then.
class ManagedStartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (system("command -v openbox >/dev/null") != 0)
            GTEST_SKIP() << "needs openbox";
        const char* shared = getenv("DISPLAY");
        fShared = shared ? shared : "";
        fServer = std::make_unique<reliability::XServer>();
        ASSERT_FALSE(fServer->Display().empty()) << "Xvfb did not start";
        ASSERT_TRUE(fServer->StartWindowManager()) << "openbox did not take the screen";
        setenv("DISPLAY", fServer->Display().c_str(), 1);
    }

    void TearDown() override
    {
        if (fShared.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", fShared.c_str(), 1);
        fServer.reset();
    }

    std::string fShared;
    std::unique_ptr<reliability::XServer> fServer;
};

} // namespace

// The same keys as above, typed the moment the manager shows the window
// (its frame is mapped), still compose: the panel's early frame and focus
// are handled before the input method opens, and no key is read ahead of it.
TEST_F(ManagedStartUpTest, KeysTypedAtTheShowCompose)
{
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    lendKeycodes(x);

    WindowFrames frames;
    ASSERT_TRUE(frames.IsOpen()) << "no DAMAGE extension";
    setenv("LC_ALL", "C.UTF-8", 1);
    Program run(testsupport::withOwnDisplay(
        {"{title: Managed keys, textcontrol: Name, checkbox: Verbose}"}));
    unsetenv("LC_ALL");
    ASSERT_TRUE(run.Started());
    unsigned long window = frames.WaitForMap();
    ASSERT_NE(window, 0ul) << "no window shown; stderr: " << run.ErrSoFar();
    typeComposingKeys(x, window);

    reliability::PanelDriver user(x);
    ASSERT_TRUE(user.WaitUntilManaged(window));
    ASSERT_TRUE(user.ClickDone(window));
    const testsupport::Outcome& end = run.Wait(20);
    ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
    EXPECT_EQ(end.out, kComposedAnswers);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
}

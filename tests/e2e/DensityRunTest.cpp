// The real knobwork executable on a screen of high density: with the X
// resource Xft.dpi at 192 the same directive opens a window twice as wide
// and twice as high, everything in it drawn twice as large, and the same
// keys give the same answers. The resource is set with xrdb on an X server
// of the test's own, so that no other test sees it.
#include "tests/reliability/XServer.h"
#include "tests/support/Program.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testsupport::Program;

namespace {

// Every kind of control, answered from the keyboard.
const std::string kDirective
    = "{title: Dense, textcontrol: {label: Name, init: x}, menu: {items: [one, two]},"
      " label: Words, checkbox: Tick, slider: {label: Level, init: 3}, button: Go}";
const std::string kAnswers = "xyz\ntwo\nTick\n4\n\n";

using testsupport::Picture;

// The mean difference per colour channel (0 to 255) between small and
// large brought down to small's size, each pixel of small against the
// average of the large pixels it covers.
double meanDifference(const Picture& small, const Picture& large)
{
    int fx = large.width / small.width;
    int fy = large.height / small.height;
    double total = 0;
    for (int py = 0; py < small.height; py++) {
        for (int px = 0; px < small.width; px++) {
            for (int c = 0; c < 3; c++) {
                double sum = 0;
                for (int dy = 0; dy < fy; dy++)
                    for (int dx = 0; dx < fx; dx++)
                        sum += large.rgb[size_t(
                            ((py * fy + dy) * large.width + px * fx + dx) * 3 + c)];
                double average = sum / (fx * fy);
                total += std::abs(average - small.rgb[size_t((py * small.width + px) * 3 + c)]);
            }
        }
    }
    return total / (double(small.width) * small.height * 3);
}

// One run at a density: the window's size, its picture once its paint
// has settled, and what the keys made it write.
struct Outcome {
    testsupport::WindowGeometry geometry;
    Picture picture;
    std::string out;
    std::string err;
    int status = -1;
};

class DensityRunTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sServer = new reliability::XServer;
        if (!sServer->Display().empty())
            setenv("DISPLAY", sServer->Display().c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        delete sServer;
        sServer = nullptr;
    }

    void SetUp() override { ASSERT_FALSE(sServer->Display().empty()) << "Xvfb did not start"; }

    // Sets the resources of the server's screen to `resources` (none when
    // empty), as a desktop's settings do with xrdb.
    static void SetResources(const std::string& resources)
    {
        std::string command
            = resources.empty() ? "xrdb -remove" : "echo '" + resources + "' | xrdb -load -";
        ASSERT_EQ(reliability::runWithDisplay(sServer->Display(), command), 0) << command;
    }

    // Opens the panel, takes its picture, answers it from the keyboard.
    void Answer(Outcome* run)
    {
        testsupport::XDriver x;
        ASSERT_TRUE(x.IsOpen());
        Program program(testsupport::withOwnDisplay({kDirective}));
        ASSERT_TRUE(program.Started());
        unsigned long window = x.WaitForWindow("Dense", 20);
        ASSERT_NE(window, 0u) << program.ErrSoFar();
        ASSERT_TRUE(x.Geometry(window, &run->geometry));
        // Shown when its pixels are final: drawn (not one colour all over)
        // and alike in several grabs in a row.
        Picture last;
        int alike = 0;
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                Picture now = testsupport::pictureOf(x, window);
                bool drawn = now.rgb.size() > 3
                    && std::any_of(now.rgb.begin(), now.rgb.end(),
                        [&](unsigned char c) { return c != now.rgb[0]; });
                alike = drawn && now == last ? alike + 1 : 0;
                last = now;
                return alike >= 4;
            },
            20))
            << "the window's paint never settled";
        run->picture = last;

        size_t popUps = testsupport::popUps(x).size();
        x.Focus(window);
        x.TypeText("yz");
        x.PressKey("Tab");
        x.PressKey("space");
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return testsupport::popUps(x).size() > popUps; }, 20))
            << "the menu did not open";
        x.PressKey("Down");
        x.PressKey("Return");
        // Closed, and its loop has let go of the keyboard.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return testsupport::popUps(x).size() <= popUps && x.KeyboardIsFree(); }, 20))
            << "the menu did not close";
        for (const char* key : {"Tab", "space", "Tab", "Right", "Return"})
            x.PressKey(key);
        x.Sync();
        const testsupport::Outcome& end = program.Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
        run->out = end.out;
        run->err = end.err;
        run->status = end.status;
    }

    static reliability::XServer* sServer;
};

reliability::XServer* DensityRunTest::sServer = nullptr;

} // namespace

TEST_F(DensityRunTest, At192DpiTheWindowIsTwiceAsLargeAndAnswersTheSame)
{
    struct Case {
        const char* name;
        const char* resources;
        int scale;
    };
    const Case cases[] = {
        {"no resource", "", 1},
        {"96 dpi", "Xft.dpi: 96", 1},
        {"192 dpi", "Xft.dpi: 192", 2},
    };
    std::vector<Outcome> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetResources(c.resources));
        Outcome run;
        ASSERT_NO_FATAL_FAILURE(Answer(&run));
        EXPECT_EQ(run.out, kAnswers);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        runs.push_back(run);
    }
    const Outcome& plain = runs[0];
    EXPECT_TRUE(runs[1].picture == plain.picture) << "96 dpi draws otherwise than no resource";
    const Outcome& dense = runs[2];
    EXPECT_EQ(dense.geometry.width, 2 * plain.geometry.width);
    EXPECT_EQ(dense.geometry.height, 2 * plain.geometry.height);
    // The window's position is in the same units as its size.
    EXPECT_EQ(dense.geometry.x, 2 * plain.geometry.x);
    EXPECT_EQ(dense.geometry.y, 2 * plain.geometry.y);
    // Everything inside is drawn twice as large: brought down to the plain
    // window's size, the dense picture is nearly the plain one. (A window
    // twice as large with its contents drawn as at 96 dpi differs by far
    // more: its controls would fill only its top left quarter.)
    ASSERT_EQ(dense.picture.width, 2 * plain.picture.width);
    EXPECT_LT(meanDifference(plain.picture, dense.picture), 3.0);
}

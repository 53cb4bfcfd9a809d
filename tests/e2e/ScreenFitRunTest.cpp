// The real knobwork executable with a panel taller than the screen, under a
// window manager (openbox), on X servers of the test's own: 1024x768, and
// 2048x1536 at 192 dpi. The window opens inside the work area with its
// title bar on the screen and may be resized; its controls scroll (the focus
// brought into view by Tab, the wheel) while Cancel and Done stay along the
// bottom edge, also once the manager has resized the window; Done clicked
// with the mouse writes every answer.
//
// The controls are found through the twin (PanelTwin.h), built once on the
// first server: its frames are the system's pixels, the same at any
// density. A view of the pane, scrolled to its end, and a view of the
// buttons' row both lie as far above the window's bottom edge as above the
// panel's full height.
#include "panel/Panel.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "tests/e2e/PanelTwin.h"
#include "tests/reliability/XServer.h"
#include "tests/support/Program.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using e2e::PanelTwin;
using testsupport::Program;
using testsupport::WindowGeometry;

namespace {

const int kControls = 60;

// Sliders, check boxes and text fields in turn: the last control is a
// field, the one before it a check box, and the second a check box too.
std::string directive()
{
    std::string text = "title: Sixty\n";
    for (int i = 0; i < kControls; i++) {
        std::string n = std::to_string(i);
        if (i % 3 == 0)
            text += "slider: {label: Level " + n + ", init: " + n + "}\n";
        else if (i % 3 == 1)
            text += "checkbox: Box " + n + "\n";
        else
            text += "textcontrol: {label: Field " + n + ", init: v" + n + "}\n";
    }
    return text;
}

// The answers once the second and the next-to-last check boxes are ticked
// and "end" is typed into the last field (Tab selects a field's text: the
// typing replaces it).
std::string answers()
{
    std::string lines;
    for (int i = 0; i < kControls; i++) {
        std::string n = std::to_string(i);
        if (i % 3 == 0)
            lines += n;
        else if (i % 3 == 1)
            lines += (i == 1 || i == kControls - 2) ? "Box " + n : "";
        else
            lines += i == kControls - 1 ? "end" : "v" + n;
        lines += '\n';
    }
    return lines;
}

struct Screen {
    const char* name;
    const char* size;
    int width, height;
    const char* resources;
    int scale;
};

const Screen kScreens[] = {
    {"1024x768", "1024x768", 1024, 768, "", 1},
    {"2048x1536 at 192 dpi", "2048x1536", 2048, 1536, "Xft.dpi: 192", 2},
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class ScreenFitRunTest : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        if (system("command -v openbox >/dev/null && command -v wmctrl >/dev/null") != 0)
            GTEST_SKIP() << "needs openbox and wmctrl";
        ASSERT_NO_FATAL_FAILURE(fDisplay = Start(GetParam()));
        ASSERT_TRUE(sTwin && sTwin->Built());
    }

    // A server of this screen with openbox, for as long as the suite runs:
    // the twin keeps its connection to the first one started.
    static std::string Start(const Screen& screen)
    {
        auto server = std::make_unique<reliability::XServer>(screen.size);
        EXPECT_FALSE(server->Display().empty()) << "Xvfb did not start";
        EXPECT_TRUE(server->StartWindowManager()) << "openbox did not take the screen";
        std::string display = server->Display();
        // xrdb, past the pipe, reads the environment's display.
        setenv("DISPLAY", display.c_str(), 1);
        std::string command = screen.resources[0] == '\0'
            ? std::string("xrdb -remove")
            : "echo '" + std::string(screen.resources) + "' | xrdb -load -";
        EXPECT_EQ(reliability::runWithDisplay(server->Display(), command), 0) << command;
        sServers.push_back(std::move(server));
        if (!sTwin)
            sTwin = new PanelTwin(directive());
        return display;
    }

    static void TearDownTestSuite()
    {
        delete sTwin;
        sTwin = nullptr;
        sServers.clear();
    }

    std::string fDisplay;
    static std::vector<std::unique_ptr<reliability::XServer>> sServers;
    static PanelTwin* sTwin;
};

std::vector<std::unique_ptr<reliability::XServer>> ScreenFitRunTest::sServers;
PanelTwin* ScreenFitRunTest::sTwin = nullptr;

// The window's frame, title bar and borders included, lies on the screen.
bool frameOnScreen(
    testsupport::XDriver& x, unsigned long window, const Screen& screen, WindowGeometry* inside)
{
    std::vector<unsigned long> frame = x.Property(window, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4 || !x.Geometry(window, inside))
        return false;
    int left = int(frame[0]), right = int(frame[1]), top = int(frame[2]), bottom = int(frame[3]);
    return top > 0 && inside->x - left >= 0 && inside->y - top >= 0
        && inside->x + inside->width + right <= screen.width
        && inside->y + inside->height + bottom <= screen.height;
}

// Waits until the window's pixels stop changing, and differ from `before`
// when that is given.
bool waitForSettledPicture(testsupport::XDriver& x, unsigned long window,
    const testsupport::Picture* before = nullptr, testsupport::Picture* settled = nullptr)
{
    testsupport::Picture last;
    int alike = 0;
    bool done = testsupport::waitUntil(
        [&] {
            testsupport::Picture now = testsupport::pictureOf(x, window);
            bool changed = now.rgb.size() > 3 && (before == nullptr || now != *before);
            alike = changed && now == last ? alike + 1 : 0;
            last = now;
            return alike >= 3;
        },
        20);
    if (settled)
        *settled = last;
    return done;
}

TEST_P(ScreenFitRunTest, APanelTallerThanTheScreenFitsScrollsAndAnswers)
{
    const Screen& screen = GetParam();
    const std::string& display = fDisplay;
    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());

    const int s = screen.scale;
    const int contentHeight = s * int(sTwin->Window()->Bounds().Height());
    // Where a view's point lies in the window: unscrolled, or as far above
    // the bottom edge as in the panel at its full height.
    auto top = [&](BView* view, float y) {
        return s * int(view->ConvertToScreen(BPoint(0, y)).y - sTwin->Window()->Frame().top);
    };
    auto left = [&](BView* view, float x0) {
        return s * int(view->ConvertToScreen(BPoint(x0, 0)).x - sTwin->Window()->Frame().left);
    };
    auto fromBottom = [&](const WindowGeometry& g, BView* view, float y) {
        return g.y + g.height - contentHeight + top(view, y);
    };

    testsupport::Launch launch({directive()});
    launch.display = display;
    Program program(launch);
    ASSERT_TRUE(program.Started());
    unsigned long window = x.WaitForWindow("Sixty", 20);
    ASSERT_NE(window, 0u) << program.ErrSoFar();

    WindowGeometry g;
    ASSERT_TRUE(testsupport::waitUntil([&] { return frameOnScreen(x, window, screen, &g); }, 20))
        << "the window's frame is not inside the " << screen.name << " screen: " << g.x << ","
        << g.y << " " << g.width << "x" << g.height;
    EXPECT_LT(g.height, contentHeight) << "the window is not shorter than its panel";
    int minWidth, minHeight, maxWidth, maxHeight;
    ASSERT_TRUE(x.SizeHints(window, &minWidth, &minHeight, &maxWidth, &maxHeight));
    EXPECT_LT(minHeight, g.height) << "the window cannot be made smaller";
    EXPECT_GE(maxHeight, contentHeight) << "the window cannot be made to show everything";
    testsupport::Picture opened;
    ASSERT_TRUE(waitForSettledPicture(x, window, nullptr, &opened));

    // Shift-Tab goes round from the first control to Done, Cancel and the
    // last field, far below the edge: it comes into view.
    x.Focus(window);
    for (int i = 0; i < 3; i++)
        x.PressKeyWith("Shift_L", "Tab");
    x.TypeText("end");
    ASSERT_TRUE(waitForSettledPicture(x, window, &opened)) << "the panel did not scroll";
    BView* lastBox = sTwin->ViewOf(kControls - 2);
    BView* secondBox = sTwin->ViewOf(1);
    float boxMiddle = lastBox->Bounds().Height() / 2;
    x.Click(g.x + left(lastBox, 8), fromBottom(g, lastBox, boxMiddle));

    // The wheel over the scroll bar scrolls back to the top, where the
    // second control is. (Over a slider it would move the slider.)
    int barX = g.x + g.width - s * 8, barY = g.y + g.height / 3;
    ASSERT_TRUE(waitForSettledPicture(x, window));
    testsupport::Picture scrolledDown = testsupport::pictureOf(x, window);
    for (int i = 0; i < 100; i++)
        x.Click(barX, barY, 4);
    // Clicked before the scrolling has ended, the box would not be there.
    ASSERT_TRUE(waitForSettledPicture(x, window, &scrolledDown)) << "the wheel did not scroll";
    x.Click(g.x + left(secondBox, 8), g.y + top(secondBox, secondBox->Bounds().Height() / 2));

    // The manager makes the window smaller; Done follows its bottom edge.
    int smaller = g.height / 2;
    std::string resize = "wmctrl -i -r " + std::to_string(window) + " -e 0,-1,-1,"
        + std::to_string(g.width) + "," + std::to_string(smaller);
    ASSERT_EQ(reliability::runWithDisplay(display, resize), 0);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return x.Geometry(window, &g) && g.height == smaller; }, 20))
        << "the window manager could not resize the window: " << g.height;
    ASSERT_TRUE(waitForSettledPicture(x, window));
    BView* done = sTwin->Find("OK button");
    x.Click(g.x + left(done, done->Bounds().Width() / 2),
        fromBottom(g, done, done->Bounds().Height() / 2));

    const testsupport::Outcome& end = program.Wait(30);
    ASSERT_FALSE(end.hung) << "Done did not end the panel";
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.out, answers());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitRunTest, testing::ValuesIn(kScreens),
    [](const testing::TestParamInfo<Screen>& info) {
        return info.param.scale == 1 ? std::string("At96Dpi") : std::string("At192Dpi");
    });

} // namespace

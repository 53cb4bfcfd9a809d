// The real knobwork executable showing text in other scripts, read off the
// screen: Chinese, Japanese, Korean and symbols drawn with real glyphs, not
// the box of a character that no font has; Hebrew in its right-to-left
// order; Arabic letters joined.
#include "tests/e2e/KnobworkRun.h"
#include "tests/e2e/PanelTwin.h"

#include "host/interface/View.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using e2e::KnobworkRun;
using e2e::PanelScreen;
using e2e::PanelTwin;
using e2e::ScreenPoint;

namespace {

// A rectangle of the screen as it was read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;

    unsigned long At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool operator==(const Picture& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const Picture& other) const { return !(*this == other); }

    // The columns that hold anything but the background (the top left
    // corner's colour); first > last when there are none.
    std::pair<int, int> Ink() const
    {
        int first = width, last = -1;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (At(x, y) != pixels[0]) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    // Whether the columns from first to last are the same in both.
    bool SameColumns(const Picture& other, int first, int last) const
    {
        if (height != other.height || last >= width || last >= other.width)
            return false;
        for (int y = 0; y < height; y++)
            for (int x = first; x <= last; x++)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }
};

class ScriptsRunTest : public testing::Test {
protected:
    void Start(const std::string& directive, const std::string& title)
    {
        ASSERT_TRUE(fX.IsOpen()) << "no X display";
        fTwin = std::make_unique<PanelTwin>(directive);
        ASSERT_TRUE(fTwin->Built()) << "the directive does not read: " << directive;
        fRun = std::make_unique<KnobworkRun>(std::vector<std::string>{directive});
        ASSERT_TRUE(fRun->Started());
        fScreen = std::make_unique<PanelScreen>(fX, *fTwin);
        std::string problem = fScreen->Open(title);
        ASSERT_EQ(problem, "") << "stderr: " << fRun->Err();
        fX.Focus(fScreen->Xid());
    }

    // The inside of the view of element i, as the screen shows it now.
    Picture Read(int i)
    {
        BView* view = fTwin->ViewOf(i);
        BRect bounds = view->Bounds();
        ScreenPoint at = fScreen->At(view, 0, 0);
        Picture picture;
        picture.width = int(bounds.Width());
        picture.height = int(bounds.Height());
        picture.pixels = testsupport::pixelsIn(fX, at.x, at.y, picture.width, picture.height);
        return picture;
    }

    // The views of elements 0 to count - 1 once their pixels are final: each
    // shows something, and two reads in a row come out the same.
    std::vector<Picture> ReadSettled(int count)
    {
        std::vector<Picture> last;
        bool settled = testsupport::waitUntil([&] {
            std::vector<Picture> now;
            bool inked = true;
            for (int i = 0; i < count; i++) {
                now.push_back(Read(i));
                inked = inked && now.back().Ink().first <= now.back().Ink().second;
            }
            bool same = now == last;
            last = now;
            return inked && same;
        }, 20);
        EXPECT_TRUE(settled) << "the labels did not settle";
        return last;
    }

    // The run ends by itself with exactly this on standard output.
    void ExpectEnd(const std::string& out)
    {
        ASSERT_TRUE(fRun->WaitForExit()) << "knobwork did not end; it wrote " << fRun->Out();
        EXPECT_EQ(fRun->Out(), out);
        EXPECT_EQ(fRun->Err(), "");
        EXPECT_EQ(fRun->Status(), 0);
    }

    testsupport::XDriver fX;
    std::unique_ptr<PanelTwin> fTwin;
    std::unique_ptr<KnobworkRun> fRun;
    std::unique_ptr<PanelScreen> fScreen;
};

// Labels 0 to 3 hold a character each that the UI font lacks and an
// installed font has; label 4 one that no font has, drawn as the box.
// Then a Hebrew alef and bet, the bet alone, two Arabic behs and one.
const std::string kLabels = "{title: Scripts, width: 120,"
                            " label: 漢, label: か, label: 한, label: ㊙, label: \"\\u0378\","
                            " label: אב, label: ב, label: بب, label: ب}";
constexpr int kBox = 4;

TEST_F(ScriptsRunTest, CjkAndSymbolsAreDrawnWithTheirGlyphsNotAsBoxes)
{
    ASSERT_NO_FATAL_FAILURE(Start(kLabels, "Scripts"));
    std::vector<Picture> labels = ReadSettled(kBox + 1);
    ASSERT_EQ(labels.size(), size_t(kBox + 1));
    for (int i = 0; i < kBox; i++)
        EXPECT_NE(labels[size_t(i)], labels[kBox]) << "label " << i << " shows the missing-glyph box";
    // Each is a glyph of its own.
    for (int i = 1; i < kBox; i++)
        EXPECT_NE(labels[size_t(i)], labels[0]) << "label " << i;
    fScreen->ClickButton("OK button");
    ExpectEnd("");
}

TEST_F(ScriptsRunTest, HebrewRunsRightToLeftAndArabicLettersJoin)
{
    ASSERT_NO_FATAL_FAILURE(Start(kLabels, "Scripts"));
    std::vector<Picture> labels = ReadSettled(9);
    ASSERT_EQ(labels.size(), 9u);
    // Alef then bet, right to left: the bet stands at the left end, where
    // the bet alone stands.
    std::pair<int, int> bet = labels[6].Ink();
    ASSERT_LE(bet.first, bet.second);
    EXPECT_TRUE(labels[5].SameColumns(labels[6], bet.first, bet.second))
        << "the bet is not the leftmost letter of alef-bet";
    // The left one of two behs is the second, joined to the first: it is not
    // the letter's isolated form.
    std::pair<int, int> beh = labels[8].Ink();
    ASSERT_LE(beh.first, beh.second);
    EXPECT_FALSE(labels[7].SameColumns(labels[8], beh.first, beh.second))
        << "two behs are drawn unjoined";
    fScreen->ClickButton("OK button");
    ExpectEnd("");
}

} // namespace

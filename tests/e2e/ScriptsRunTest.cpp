// The real knobwork executable showing text in other scripts, read off the
// screen: Chinese, Japanese, Korean and symbols drawn with real glyphs, not
// the box of a character that no font has; Hebrew in its right-to-left
// order; Arabic letters joined. And a field whose text runs right to left,
// played with real clicks and keys: the caret and the selection follow the
// logical text, as standard output shows.
#include "tests/e2e/PanelTwin.h"

#include "host/interface/TextControl.h"
#include "host/interface/View.h"
#include "tests/support/Program.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/XDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using e2e::PanelScreen;
using e2e::PanelTwin;
using e2e::ScreenPoint;
using testsupport::Program;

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
        fRun = std::make_unique<Program>(
            testsupport::withOwnDisplay(std::vector<std::string>{directive}));
        ASSERT_TRUE(fRun->Started());
        fScreen = std::make_unique<PanelScreen>(fX, *fTwin);
        std::string problem = fScreen->Open(title);
        ASSERT_EQ(problem, "") << "stderr: " << fRun->ErrSoFar();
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
        bool settled = testsupport::waitUntil(
            [&] {
                std::vector<Picture> now;
                bool inked = true;
                for (int i = 0; i < count; i++) {
                    now.push_back(Read(i));
                    inked = inked && now.back().Ink().first <= now.back().Ink().second;
                }
                bool same = now == last;
                last = now;
                return inked && same;
            },
            20);
        EXPECT_TRUE(settled) << "the labels did not settle";
        return last;
    }

    // The run ends by itself with exactly this on standard output.
    void ExpectEnd(const std::string& out)
    {
        const testsupport::Outcome& end = fRun->Wait(20);
        ASSERT_FALSE(end.hung) << "knobwork did not end; it wrote " << end.out;
        EXPECT_EQ(end.out, out);
        EXPECT_EQ(end.err, "");
        EXPECT_EQ(end.status, 0) << "ended by signal " << end.signal;
    }

    testsupport::XDriver fX;
    std::unique_ptr<PanelTwin> fTwin;
    std::unique_ptr<Program> fRun;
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
        EXPECT_NE(labels[size_t(i)], labels[kBox])
            << "label " << i << " shows the missing-glyph box";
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

// A field holding shalom, a word written right to left: its first letter
// shows at the right end, its last at the left.
const std::string kField = "{title: Field, width: 300, div: 60,"
                           " textcontrol: {label: Name, init: שלום}}";
const std::string kShalom = "\u05e9\u05dc\u05d5\u05dd";

class ShalomField : public ScriptsRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Start(kField, "Field"));
        fField = static_cast<BTextControl*>(fTwin->ViewOf(0));
        // The text, right to left, is aligned right: it ends just inside
        // the input's frame, less the room kept for the caret.
        fWidth = fField->StringWidth(kShalom.c_str());
        fLeft = fField->Bounds().right - 5 - fWidth;
        fMiddle = fField->Bounds().Height() / 2;
    }

    void ClickAt(float x)
    {
        ScreenPoint p = fScreen->At(fField, x, fMiddle);
        fX.Click(p.x, p.y);
        fX.Sync();
    }

    // The text's columns of the field, as the screen shows them now.
    Picture ReadText()
    {
        ScreenPoint at = fScreen->At(fField, fLeft - 1, 3);
        Picture picture;
        picture.width = int(std::ceil(fWidth)) + 4;
        picture.height = int(fField->Bounds().Height()) - 6;
        picture.pixels = testsupport::pixelsIn(fX, at.x, at.y, picture.width, picture.height);
        return picture;
    }

    // The text's columns once they show something other than `old` and two
    // reads in a row are the same.
    Picture Settled(const Picture& old)
    {
        Picture last;
        bool settled = testsupport::waitUntil(
            [&] {
                Picture now = ReadText();
                bool done = now == last && now != old && now.Ink().first <= now.Ink().second;
                last = now;
                return done;
            },
            20);
        EXPECT_TRUE(settled) << "the field did not change and settle";
        return last;
    }

    BTextControl* fField = nullptr;
    float fLeft = 0;
    float fWidth = 0;
    float fMiddle = 0;
};

TEST_F(ShalomField, AClickAtTheLeftEndPutsTheCaretAfterTheLastLetter)
{
    ClickAt(fLeft + 2);
    fX.TypeText("X");
    fScreen->ClickButton("OK button");
    ExpectEnd(kShalom + "X\n");
}

TEST_F(ShalomField, AClickRightOfTheTextPutsTheCaretBeforeTheFirstLetter)
{
    ClickAt(fLeft + fWidth + 2);
    fX.TypeText("X");
    fScreen->ClickButton("OK button");
    ExpectEnd("X" + kShalom + "\n");
}

TEST_F(ShalomField, TheSelectionOfTheFirstLetterShowsAtTheRightEnd)
{
    // The field has the focus from the start, its caret after the last
    // letter; the click moves the caret before the first one.
    Picture shown = Settled(Picture());
    ClickAt(fLeft + fWidth + 2);
    Picture before = Settled(shown);
    // Shift+Right takes in the next letter of the text: the first one.
    fX.PressKeyWith("Shift_L", "Right");
    Picture after = Settled(before);
    int first = after.width;
    for (int y = 0; y < after.height; y++)
        for (int x = 0; x < after.width; x++)
            if (after.At(x, y) != before.At(x, y))
                first = std::min(first, x);
    EXPECT_GT(first, after.width / 2) << "the change reaches the text's left half";
    fX.TypeText("X");
    fScreen->ClickButton("OK button");
    ExpectEnd("X" + kShalom.substr(2) + "\n");
}

} // namespace

// What the user puts into a one-line text field, under a real X server with
// real input: typed keys, text pasted from another program's CLIPBOARD or
// PRIMARY selection and text dropped from another program. A line break of
// any kind becomes one blank; other control characters are not taken. Text
// that the program sets keeps every byte.
#include "tests/host/interface/ControlsSupport.h"
#include "tests/support/SelectionOwner.h"
#include "tests/support/XdndSource.h"

#include "host/interface/TextControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace controls;
using testsupport::SelectionOwner;
using testsupport::XDriver;

namespace {

// The cases of a table drive the fixture, so its helpers are public.
class TextInputTest : public ::testing::Test {
public:
    void SetUp() override
    {
        fWindow = new RecordingWindow(BRect(40, 40, 400, 90), "text input");
        fField = new BTextControl(BRect(10, 10, 350, 34), "field", "Text", nullptr, nullptr);
        fField->SetDivider(50);
        fWindow->AddChild(fField);
        fXWindow = showAndWait(fDesktop, fWindow, "text input", &fX, &fY);
        ASSERT_NE(fXWindow, 0ul) << "the window never mapped";
        fDesktop.Focus(fXWindow);
    }

    void TearDown() override { closeWindow(fWindow); }

    std::string Text()
    {
        std::string text;
        fWindow->Locked([&] { text = std::string(fField->Text()); });
        return text;
    }

    void SetText(const std::string& text)
    {
        fWindow->Locked([&] { fField->SetText(text.c_str()); });
    }

    // The root point of the field's text part, at x inside the field.
    void FieldPoint(float x, int* sx, int* sy)
    {
        BPoint where;
        fWindow->Locked(
            [&] { where = fField->ConvertToScreen(BPoint(x, 12)) - fWindow->Frame().LeftTop(); });
        *sx = fX + int(where.x);
        *sy = fY + int(where.y);
    }

    // Clicks far right in the field, so the caret goes to the end of its text.
    void ClickField(int button = 1)
    {
        int x = 0;
        int y = 0;
        FieldPoint(330, &x, &y);
        fDesktop.Click(x, y, button);
    }

    bool TextBecomes(const std::string& expected)
    {
        return waitUntil([&] { return Text() == expected; });
    }

    XDriver fDesktop;
    RecordingWindow* fWindow = nullptr;
    BTextControl* fField = nullptr;
    unsigned long fXWindow = 0;
    int fX = 0;
    int fY = 0;
};

// What a field that held "a" holds after the user's input and a typed "b":
// the "b" shows that the input has been handled before the text is read.
struct InputCase {
    const char* what;
    std::function<void(TextInputTest*, XDriver&)> input;
    std::string expected;
};

std::string withNul(const char* before, const char* after)
{
    return std::string(before) + '\0' + after;
}

} // namespace

TEST_F(TextInputTest, LineBreaksBecomeBlanksAndOtherControlCharactersStayOut)
{
    auto chord = [](const char* key) {
        return [key](TextInputTest*, XDriver& x) { x.PressKeyWith("Control_L", key); };
    };
    auto paste = [](const char* selection, std::string bytes, int button) {
        return [selection, bytes, button](TextInputTest* test, XDriver& x) {
            SelectionOwner owner(selection, bytes);
            ASSERT_TRUE(owner.Owns());
            if (button == 0)
                x.PressKeyWith("Control_L", "v");
            else
                test->ClickField(button);
            ASSERT_TRUE(waitUntil([&] { return owner.Served() > 0; }))
                << "the field never asked for the " << selection << " selection";
            // The owner stays until the field has the text: losing it
            // mid-transfer would be another test.
            ASSERT_TRUE(waitUntil([&] { return test->Text() != "a"; }))
                << "the pasted text never arrived";
        };
    };
    auto drop = [](const char* type, std::string bytes) {
        return [type, bytes](TextInputTest* test, XDriver&) {
            int x = 0;
            int y = 0;
            test->FieldPoint(330, &x, &y);
            testsupport::XdndResult result
                = testsupport::xdndDrop(test->fXWindow, x, y, {{type, bytes}});
            EXPECT_TRUE(result.accepted) << result.error;
            ASSERT_TRUE(result.finished) << result.error;
            EXPECT_TRUE(result.taken) << "XdndFinished said the drop failed";
            EXPECT_NE(test->Text(), "a") << "the text came after XdndFinished";
            test->ClickField(); // the caret to the end, where "b" goes
        };
    };
    const InputCase cases[] = {
        {"Ctrl+J", chord("j"), "a b"},
        {"Ctrl+M", chord("m"), "a b"},
        {"Ctrl+L", chord("l"), "a b"},
        {"Ctrl+I: a tab is a control character", chord("i"), "ab"},
        {"the Linefeed key", [](TextInputTest*, XDriver& x) { x.PressKey("Linefeed"); }, "a b"},
        {"the keypad's Tab key", [](TextInputTest*, XDriver& x) { x.PressKey("KP_Tab"); }, "ab"},
        {"Ctrl+V pastes CLIPBOARD", paste("CLIPBOARD", "one\ntwo\r\nthree\rfour\x1b[1m\x7f", 0),
            "aone two three four[1mb"},
        {"a pasted NUL cuts nothing", paste("CLIPBOARD", withNul("x", "y"), 0), "axyb"},
        {"Unicode's other line breaks",
            paste("CLIPBOARD",
                "1\v2\f3\xc2\x85"
                "4\xe2\x80\xa8"
                "5\xe2\x80\xa9"
                "6\xc2\x9b"
                "7",
                0),
            "a1 2 3 4 5 67b"},
        {"the middle button pastes PRIMARY", paste("PRIMARY", "left\n\nright", 2), "aleft  rightb"},
        {"text/plain dropped", drop("text/plain", "x\ny"), "ax yb"},
        {"UTF8_STRING dropped",
            drop("UTF8_STRING",
                "gr\xc3\xbc\xc3\x9f"
                "e\r\nz"),
            "agr\xc3\xbc\xc3\x9f"
            "e zb"},
        {"STRING dropped", drop("STRING", "p\nq\x01"), "ap qb"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetText("");
        ClickField();
        fDesktop.TypeText("a");
        ASSERT_TRUE(TextBecomes("a"));
        c.input(this, fDesktop);
        fDesktop.TypeText("b");
        EXPECT_TRUE(TextBecomes(c.expected)) << "the field holds \"" << Text() << "\"";
    }

    // Text the program sets keeps its bytes, and typing after it leaves them.
    std::string set = "first\nsecond\r\tthird\x1b";
    SetText(set);
    EXPECT_EQ(Text(), set);
    ClickField();
    fDesktop.TypeText("b");
    EXPECT_TRUE(TextBecomes(set + "b")) << "the field holds \"" << Text() << "\"";
}

// A hidden text is drawn as bullets alone: with one secret typed, the
// window's pixels are those it has with another of as many characters,
// also for texts that a plain field shapes or draws wide. The same two
// texts in a plain field look different, so the pictures would show a
// glyph that got through.
TEST_F(TextInputTest, AHiddenTextShowsNoGlyphOfIt)
{
    struct Secret {
        const char* what;
        std::string typed;
        std::string other; // as many characters
    };
    const Secret secrets[] = {
        {"letters, digits and signs", "Zq7#xW", "aaaaaa"},
        {"right to left", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "abcd"},
        {"wide CJK", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "abc"},
    };
    auto settledPicture = [&] {
        testsupport::Picture last;
        int alike = 0;
        EXPECT_TRUE(waitUntil([&] {
            testsupport::Picture now = testsupport::pictureOf(fDesktop, fXWindow);
            alike = !now.rgb.empty() && now == last ? alike + 1 : 0;
            last = now;
            return alike >= 3;
        })) << "the window's paint never settled";
        return last;
    };
    auto typeAnew = [&](const std::string& text) {
        SetText("");
        ClickField();
        fDesktop.TypeText(text);
        EXPECT_TRUE(TextBecomes(text)) << "the field holds \"" << Text() << "\"";
    };
    for (bool hidden : {false, true}) {
        fWindow->Locked([&] { fField->HideTyping(hidden); });
        for (const Secret& secret : secrets) {
            SCOPED_TRACE(std::string(secret.what) + (hidden ? ", hidden" : ", plain"));
            typeAnew(secret.typed);
            testsupport::Picture shown = settledPicture();
            typeAnew(secret.other);
            if (hidden) {
                EXPECT_TRUE(waitUntil([&] {
                    return testsupport::pictureOf(fDesktop, fXWindow) == shown;
                })) << "the hidden text shows what it holds";
            } else {
                EXPECT_NE(settledPicture(), shown)
                    << "the probe does not see a plain field's glyphs";
            }
        }
    }
}

// No way of taking text out of a field takes a hidden one: after each, the
// selection and the clipboard are still the other program's, as pasting
// them back shows (the field's own copy would be pasted without asking).
// The same copy in a plain field does take the clipboard. Nothing is
// dropped onto a hidden text, and its text is answered as typed.
TEST_F(TextInputTest, AHiddenTextNeverLeavesTheField)
{
    const std::string secret = "hunter2";
    const std::string held = "held";
    auto typeSecret = [&] {
        SetText("");
        ClickField();
        fDesktop.TypeText(secret);
        ASSERT_TRUE(TextBecomes(secret));
    };
    auto selectAll = [](XDriver& x) { x.PressKeyWith("Control_L", "a"); };
    auto chord = [selectAll](const char* modifier, const char* key) {
        return [=](TextInputTest*, XDriver& x) {
            selectAll(x);
            x.PressKeyWith(modifier, key);
        };
    };
    auto clicks = [](int count) {
        return [count](TextInputTest* test, XDriver& x) {
            int px = 0;
            int py = 0;
            test->FieldPoint(60, &px, &py);
            for (int i = 0; i < count; i++)
                x.Click(px, py);
        };
    };
    struct TakeOut {
        const char* what;
        std::function<void(TextInputTest*, XDriver&)> take;
        const char* selection; // the one the way would fill
    };
    const TakeOut ways[] = {
        {"Ctrl+C", chord("Control_L", "c"), "CLIPBOARD"},
        {"Ctrl+Insert", chord("Control_L", "Insert"), "CLIPBOARD"},
        {"Ctrl+X", chord("Control_L", "x"), "CLIPBOARD"},
        {"Shift+Delete", chord("Shift_L", "Delete"), "CLIPBOARD"},
        {"Ctrl+A", [selectAll](TextInputTest*, XDriver& x) { selectAll(x); }, "PRIMARY"},
        {"a drag across the text",
            [](TextInputTest* test, XDriver& x) {
                int fromX = 0;
                int toX = 0;
                int y = 0;
                test->FieldPoint(52, &fromX, &y);
                test->FieldPoint(120, &toX, &y);
                x.Drag(fromX, y, toX, y);
            },
            "PRIMARY"},
        {"a double click", clicks(2), "PRIMARY"},
        {"a triple click", clicks(3), "PRIMARY"},
    };
    fWindow->Locked([&] { fField->HideTyping(true); });
    for (const TakeOut& way : ways) {
        SCOPED_TRACE(way.what);
        typeSecret();
        SelectionOwner owner(way.selection, held);
        ASSERT_TRUE(owner.Owns());
        way.take(this, fDesktop);
        // Pasted at the end: the selection is the other program's still.
        if (std::string(way.selection) == "CLIPBOARD") {
            fDesktop.PressKey("End");
            fDesktop.PressKeyWith("Control_L", "v");
        } else {
            ClickField(2);
        }
        EXPECT_TRUE(waitUntil([&] { return owner.Served() > 0; }))
            << "the field took the " << way.selection << " selection";
        EXPECT_TRUE(TextBecomes(secret + held)) << "the field holds \"" << Text() << "\"";
    }

    // Dropped text and dropped files are refused, also by a source that
    // drops all the same.
    typeSecret();
    int px = 0;
    int py = 0;
    FieldPoint(330, &px, &py);
    testsupport::XdndOptions dropsAnyway;
    dropsAnyway.dropWhenRefused = true;
    for (const testsupport::XdndOffer& offer : {testsupport::XdndOffer{"text/plain", "dropped"},
             testsupport::XdndOffer{"text/uri-list", testsupport::uriListFor({"/tmp"})}}) {
        SCOPED_TRACE(offer.type);
        testsupport::XdndResult result
            = testsupport::xdndDrop(fXWindow, px, py, {offer}, dropsAnyway);
        EXPECT_FALSE(result.accepted) << result.error;
        EXPECT_TRUE(result.finished) << result.error;
        EXPECT_FALSE(result.taken);
    }
    fDesktop.TypeText("!");
    EXPECT_TRUE(TextBecomes(secret + "!")) << "the field holds \"" << Text() << "\"";

    // The probe works: a plain field's copy takes the clipboard, and the
    // paste then brings the field's own text.
    fWindow->Locked([&] { fField->HideTyping(false); });
    typeSecret();
    SelectionOwner clipboard("CLIPBOARD", held);
    ASSERT_TRUE(clipboard.Owns());
    selectAll(fDesktop);
    fDesktop.PressKeyWith("Control_L", "c");
    fDesktop.PressKey("End");
    fDesktop.PressKeyWith("Control_L", "v");
    EXPECT_TRUE(TextBecomes(secret + secret)) << "the field holds \"" << Text() << "\"";
    EXPECT_EQ(clipboard.Served(), 0);
}

namespace {

::testing::Environment* const app = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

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

namespace {

::testing::Environment* const app = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

// Typing under a UTF-8 locale with the input method opened late: the method
// is not there before a window is shown, and from the map on every key of a
// real keyboard sequence (plain keys, dead keys, compose sequences) reaches
// the text field as the locale's Compose table says, even when typed the
// moment the window appears.
#include "tests/host/interface/ControlsSupport.h"

#include "host/fltk/InputMethod.h"
#include "host/driver/Loop.h"
#include "host/interface/TextControl.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace controls;

namespace {

// Set before the application opens the display: the locale decides which
// Compose table the input method reads. C.UTF-8 is always there and uses the
// same table as en_US.UTF-8. Xlib is used from two threads here, the test
// driver's and the loop's (the program itself has only the loop's): the
// driver looks keysyms up while the loop reads the Compose table, and both
// go through Xlib's shared tables, so Xlib's own locks are turned on.
class Utf8Locale : public ::testing::Environment {
public:
    void SetUp() override
    {
        XInitThreads();
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};

struct KeyCase {
    const char* name;
    std::vector<std::string> keys; // keysym names, pressed and released in turn
    const char* text;              // what the field then holds (UTF-8)
};

const KeyCase keyCases[] = {
    {"plain keys", {"a", "b"}, "ab"},
    {"compose apostrophe e", {"Multi_key", "apostrophe", "e"}, "\xc3\xa9"},
    {"compose o c", {"Multi_key", "o", "c"}, "\xc2\xa9"},
    {"dead acute e", {"dead_acute", "e"}, "\xc3\xa9"},
    {"dead diaeresis u", {"dead_diaeresis", "u"}, "\xc3\xbc"},
    {"dead grave then a plain key", {"dead_grave", "a", "x"}, "\xc3\xa0x"},
};

class InputMethodTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (fWindow)
            closeWindow(fWindow);
    }

    // A window with one focused text field, shown, given the keyboard and
    // the pointer; nothing waits between the map and the return.
    void ShowField(const char* title)
    {
        fWindow = new RecordingWindow(BRect(60, 60, 360, 160), title);
        fField = new BTextControl(BRect(10, 10, 290, 30), "field", "Text", nullptr, nullptr);
        fField->SetDivider(50);
        fWindow->AddChild(fField);
        fWindow->Locked([&] { fField->MakeFocus(true); });
        int x = 0;
        int y = 0;
        fXWindow = showAndWait(fDesktop, fWindow, title, &x, &y);
        ASSERT_NE(fXWindow, 0ul) << "the window never mapped";
        fDesktop.Focus(fXWindow);
        // The pointer enters as well: FLTK then tries to open a method of
        // its own, and the keys that follow must still be composed.
        fDesktop.MoveTo(x + 150, y + 20);
    }

    void Press(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            fDesktop.PressKey(key);
    }

    bool FieldHolds(const std::string& expected, std::string* last)
    {
        return waitUntil([&] {
            fWindow->Locked([&] { *last = fField->Text(); });
            return *last == expected;
        });
    }

    testsupport::XDriver fDesktop;
    RecordingWindow* fWindow = nullptr;
    BTextControl* fField = nullptr;
    unsigned long fXWindow = 0;
};

TEST_F(InputMethodTest, EveryKindOfKeySequenceReachesTheField)
{
    ShowField("sequences");
    // Our own context, not one FLTK made: its method was held back.
    ASSERT_TRUE(waitUntil([] { return host::inputMethodReady(); }))
        << "no input context of ours after the window was shown";
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        fWindow->Locked([&] { fField->SetText(nullptr); });
        Press(c.keys);
        std::string last;
        EXPECT_TRUE(FieldHolds(c.text, &last)) << "the field holds \"" << last << "\"";
    }
}

// The keys go out the moment the map is seen, before the program has
// painted or opened its input method: none is lost or left uncomposed.
TEST_F(InputMethodTest, KeysTypedAsTheWindowAppearsAreComposed)
{
    ShowField("early keys");
    Press({"Multi_key", "apostrophe", "e", "dead_acute", "a", "z"});
    std::string last;
    EXPECT_TRUE(FieldHolds("\xc3\xa9\xc3\xa1z", &last)) << "the field holds \"" << last << "\"";
}

// The context belongs to its window: it goes with it, before the window's
// DestroyNotify is read, and the next window gets one of its own that
// composes as well.
TEST_F(InputMethodTest, TheContextGoesWithItsWindowAndComesWithTheNext)
{
    ShowField("first window");
    fDesktop.PressKey("dead_acute");
    fDesktop.PressKey("e");
    std::string first;
    EXPECT_TRUE(FieldHolds("\xc3\xa9", &first)) << "the field holds \"" << first << "\"";
    closeWindow(fWindow);
    fWindow = nullptr;
    EXPECT_TRUE(waitUntil([] { return !host::inputMethodReady(); }))
        << "the context outlived its window";

    ShowField("second window");
    Press({"dead_circumflex", "o"});
    std::string last;
    EXPECT_TRUE(FieldHolds("\xc3\xb4", &last)) << "the field holds \"" << last << "\"";
    EXPECT_TRUE(host::inputMethodReady()) << "the second window has no context of ours";
}

::testing::Environment* const locale = ::testing::AddGlobalTestEnvironment(new Utf8Locale);
::testing::Environment* const app = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

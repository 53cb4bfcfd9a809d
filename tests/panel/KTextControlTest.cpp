// The panel's text field under real drops from an XDND source that plays the
// file manager: a dropped file or folder replaces the whole text with its
// path, the first of several wins, a drop that gives no path is refused and
// leaves the text alone, and everything else is the host field's.
#include "panel/KTextControl.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/Window.h"
#include "host/storage/Entry.h"
#include "tests/support/AppRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XDriver.h"
#include "tests/support/XdndSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testsupport::Latch;
using testsupport::runApplication;
using testsupport::ScratchFolder;
using testsupport::uriListFor;
using testsupport::waitUntil;
using testsupport::WindowGeometry;
using testsupport::XdndOffer;
using testsupport::XdndOptions;
using testsupport::XDriver;

namespace {

// Counts the messages the field is handed, to know when one was served.
class CountingField : public KTextControl {
public:
    CountingField(BRect frame)
        : KTextControl(frame, "txtctrl", nullptr, "", new BMessage(fourCC("ctrl")),
            B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
    {
    }
    // Runs in the window's thread. The base class goes first, so by the time a waiting test sees
    // the new count, whatever the message did to the text is already done. Setting the latch
    // earlier would let the test read the old text.
    void MessageReceived(BMessage* message) override
    {
        KTextControl::MessageReceived(message);
        served.Set(message->what);
    }
    Latch<uint32> served;
};

// One window with one field, shown; drive gets the field and the window id.
void withField(const char* title, const char* label,
    const std::function<void(XDriver&, unsigned long, CountingField*)>& drive)
{
    // Both lambdas capture these by reference: the first fills them in, the second uses them once
    // the window is found on the display.
    BWindow* window = nullptr;
    CountingField* field = nullptr;
    runApplication(
        [&] {
            window = new BWindow(BRect(80, 80, 480, 120), title, B_TITLED_WINDOW, 0);
            field = new CountingField(BRect(10, 10, 390, 30));
            // A null label leaves the field without one, as the text drop test asks for.
            field->SetLabel(label);
            window->AddChild(field);
            window->Show();
        },
        [&] {
            XDriver x;
            ASSERT_TRUE(x.IsOpen());
            // The window is found by its title, so each test passes a title of its own.
            unsigned long xid = x.WaitForWindow(title);
            ASSERT_NE(xid, 0u);
            drive(x, xid, field);
        });
}

std::string textOf(CountingField* field)
{
    field->Window()->Lock();
    // Copied into a string while the window is locked, so the window's thread cannot change the
    // text during the copy or afterwards under the caller.
    std::string text = field->Text();
    field->Window()->Unlock();
    return text;
}

void setText(CountingField* field, const char* text)
{
    field->Window()->Lock();
    field->SetText(text);
    field->Window()->Unlock();
}

// Drops the offers on the field's text part, right of its divider.
testsupport::XdndResult dropOn(XDriver& x, unsigned long xid, CountingField* field,
    const std::vector<XdndOffer>& offers, const XdndOptions& options = {})
{
    WindowGeometry geometry;
    EXPECT_TRUE(x.Geometry(xid, &geometry));
    BWindow* window = field->Window();
    window->Lock();
    BRect bounds = field->Bounds();
    // Halfway between the divider and the right edge, at mid height. With bounds 380 wide and 20
    // high and a divider at 100, this is (240, 10) in the field, or (250, 20) in the window for a
    // field placed at (10, 10).
    BPoint where((field->Divider() + bounds.right) / 2, bounds.Height() / 2);
    // Only the offset inside the window comes from the host. The window's origin on the screen is
    // taken from the X geometry, the coordinates in which the source drops.
    BPoint inWindow = field->ConvertToScreen(where) - window->Frame().LeftTop();
    // Unlocked before the drop, because the window's thread has to answer the source while
    // xdndDrop runs.
    window->Unlock();
    return testsupport::xdndDrop(xid, geometry.x + int(std::lround(inWindow.x)),
        geometry.y + int(std::lround(inWindow.y)), offers, options);
}

// Waits until the field has served everything queued for it so far.
bool settled(CountingField* field)
{
    // Read before the probe is posted; read afterwards, it might already include the probe, and
    // the wait would be for a message that never comes.
    int served = field->served.Count();
    BMessage probe(fourCC("prob"));
    field->Window()->PostMessage(&probe, field);
    return field->served.Wait(10, served + 1);
}

} // namespace

TEST(KTextControlTest, DroppedFilesReplaceTheTextWithTheFirstPath)
{
    ScratchFolder scratch("ktextcontrol-");
    std::string one = scratch.File("one.txt");
    std::string folder = scratch.Folder("a folder");
    std::string first = scratch.File("first");
    std::string second = scratch.File("second");
    std::string third = scratch.File("third");
    std::string odd = scratch.Folder("with space") + "/Grüße ñ 日本.txt";
    // Creates the file that odd names. The folder "with space" was made on the line above, so the
    // order of the two matters.
    scratch.File("with space/Grüße ñ 日本.txt");

    struct Case {
        const char* what;
        const char* before;
        std::vector<std::string> paths;
        std::string expected;
        XdndOptions options;
    };
    XdndOptions incr;
    // Pieces this small split the list in the middle of a URI, so the right path comes out only if
    // the pieces are joined before the list is read.
    incr.incrPiece = 7;
    const std::vector<Case> cases = {
        {"one file", "", {one}, one, {}},
        {"a folder", "", {folder}, folder, {}},
        {"three files: the first wins", "", {first, second, third}, first, {}},
        {"a field that held text holds the path alone", "typed before", {one}, one, {}},
        {"a space and non-ASCII characters", "", {odd}, odd, {}},
        {"the same file twice still replaces", "x", {one, one}, one, {}},
        {"the list by INCR, in small pieces", "x", {odd, one}, odd, incr},
    };
    withField("Drop files", "File:", [&](XDriver& x, unsigned long xid, CountingField* field) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The cases share one field, so each sets its own starting text and does not depend on
            // what the case before it left.
            setText(field, c.before);
            // Taken before the drop, so the message the drop causes is counted however soon it is
            // served.
            int served = field->served.Count();
            testsupport::XdndResult result
                = dropOn(x, xid, field, {{"text/uri-list", uriListFor(c.paths)}}, c.options);
            EXPECT_TRUE(result.accepted) << result.error;
            EXPECT_TRUE(result.finished) << result.error;
            EXPECT_TRUE(result.taken);
            EXPECT_EQ(result.error, "");
            // The text is read only after the field has served the drop. An ASSERT, since without
            // that message the checks below would look at an earlier state.
            ASSERT_TRUE(field->served.Wait(10, served + 1));
            EXPECT_EQ(field->served.Value(), uint32(B_SIMPLE_DATA));
            EXPECT_EQ(textOf(field), c.expected);
        }
    });
}

TEST(KTextControlTest, ADropThatGivesNoPathIsRefusedAndTheTextStays)
{
    ScratchFolder scratch("ktextcontrol-");
    std::string file = scratch.File("file");
    std::string list = uriListFor({file});
    XdndOptions plain;
    plain.dropWhenRefused = true; // the source drops anyway: XdndFinished must say no
    // Each of these options starts as a copy of an earlier one, so all of them keep
    // dropWhenRefused, and incrWide has the 32-bit format as well as the small pieces.
    XdndOptions wide = plain;
    wide.format = 32;
    XdndOptions elsewhere = plain;
    elsewhere.otherProperty = true;
    XdndOptions incrWide = wide;
    incrWide.incrPiece = 5;

    struct Case {
        const char* what;
        std::string list;
        XdndOptions options;
    };
    // Real files whose names would not stand on one line of the answers.
    auto named = [&](const std::string& name) { return uriListFor({scratch.File(name)}); };
    // The first entry decides: a link followed by a good file is refused, not searched for the
    // next usable path. The badly named files really exist, so it is the name that gets them
    // refused and not a missing file. The last three cases offer a good list in a wrong form, so
    // the refusal there comes from the transfer alone.
    const Case cases[] = {
        {"a line break in the name", named("two\nlines"), plain},
        {"a carriage return in the name", named("cr\rhere"), plain},
        {"an escape in the name", named("esc\x1b[1mape"), plain},
        {"a tab in the name", named("tab\there"), plain},
        {"a DEL in the name", named("del\x7f"), plain},
        {"a C1 control in the name", named("next\xc2\x85line"), plain},
        {"a line break in a folder's name", uriListFor({scratch.Folder("folder\nname") + "/file"}),
            plain},
        {"a link", "http://example.org/file.txt\r\n", plain},
        {"another machine's file", "file://elsewhere.invalid" + file + "\r\n", plain},
        {"a file URI without a host part", "file:" + file + "\r\n", plain},
        {"a file in a folder that does not exist", uriListFor({"/no-such-folder-here/file"}),
            plain},
        {"a link first, a file after it", "http://example.org/\r\n" + list, plain},
        {"an escaped NUL in the name", "file://" + file + "%00tail\r\n", plain},
        {"an empty list", "", plain},
        {"a comment alone", "# nothing here\r\n", plain},
        {"the list in 32-bit items", list, wide},
        {"the list in 32-bit items by INCR", list, incrWide},
        {"the list on another property than the one asked for", list, elsewhere},
    };
    withField("Refused drops", "File:", [&](XDriver& x, unsigned long xid, CountingField* field) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Not empty, so that a field cleared by a refused drop fails the test just as a
            // replaced text does.
            setText(field, "the user's text");
            testsupport::XdndResult result
                = dropOn(x, xid, field, {{"text/uri-list", c.list}}, c.options);
            EXPECT_FALSE(result.accepted) << "XdndStatus said the drop was wanted";
            EXPECT_TRUE(result.finished) << result.error;
            EXPECT_FALSE(result.taken) << "XdndFinished said the drop was taken";
            // A refused drop gives no message to wait for, so a probe is sent through the field's
            // queue before the text is read.
            ASSERT_TRUE(settled(field));
            EXPECT_EQ(textOf(field), "the user's text");
        }
    });
}

TEST(KTextControlTest, OtherMessagesAndTextDropsAreTheHostFieldsOwn)
{
    ScratchFolder scratch("ktextcontrol-");
    std::string file = scratch.File("never.txt");
    withField("Drop text", nullptr, [&](XDriver& x, unsigned long xid, CountingField* field) {
        // A B_SIMPLE_DATA sent, not dropped: the host field ignores it.
        setText(field, "kept");
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);
        // Carries a real file in "refs" under the code that a file drop arrives with, so the one
        // difference left is that it was posted and not dropped.
        BMessage sent(B_SIMPLE_DATA);
        sent.AddRef("refs", &ref);
        int served = field->served.Count();
        field->Window()->PostMessage(&sent, field);
        // Unchanged text proves nothing until the message has been served, hence the wait before
        // the comparison.
        ASSERT_TRUE(field->served.Wait(10, served + 1));
        EXPECT_EQ(textOf(field), "kept");

        // Dropped text is edited in by the field as usual, not taken as a path.
        setText(field, "");
        testsupport::XdndResult result = dropOn(x, xid, field, {{"text/plain", "dropped words"}});
        EXPECT_TRUE(result.finished) << result.error;
        // Polls the text itself, so the test does not depend on which messages the host field uses
        // to insert dropped words.
        EXPECT_TRUE(waitUntil([&] { return textOf(field) == "dropped words"; }))
            << "text is \"" << textOf(field) << "\"";
    });
}

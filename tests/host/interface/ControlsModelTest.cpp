// The controls' and menus' own state, without a display: menus own their
// items, radio mode keeps one item marked, labels come from the marked item,
// and an invoker posts copies of its message to its target.
#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/fltk/UriList.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A menu item that counts its destructions, to see who owns whom.
struct CountedItem : BMenuItem {
    // The destructor writes through deaths, so the counter has to outlive the item, wherever the
    // item ends up being deleted.
    CountedItem(const char* label, int* deaths)
        : BMenuItem(label, new BMessage(fourCC("menu"))),
          fDeaths(deaths)
    {
    }
    ~CountedItem() override { (*fDeaths)++; }
    int* fDeaths;
};

// Counts the same way for a whole menu, so a test can tell the death of a submenu from the deaths
// of its items.
struct CountedMenu : BPopUpMenu {
    CountedMenu(const char* name, int* deaths) : BPopUpMenu(name), fDeaths(deaths) {}
    ~CountedMenu() override { (*fDeaths)++; }
    int* fDeaths;
};

TEST(MenuTest, RadioModeKeepsAtMostOneItemMarked)
{
    // A pop-up menu made with only a name is in radio mode; the tests that want it off pass false
    // explicitly.
    BPopUpMenu menu("sizes");
    ASSERT_TRUE(menu.IsRadioMode());
    const char* labels[] = {"a", "b", "c"};
    for (const char* label : labels)
        menu.AddItem(new BMenuItem(label, new BMessage(fourCC("menu"))));
    EXPECT_EQ(menu.FindMarked(), nullptr) << "nothing is marked yet";

    // The second call has to clear the mark set by the first, so only item 2 is left marked.
    menu.ItemAt(0)->SetMarked(true);
    menu.ItemAt(2)->SetMarked(true);
    EXPECT_EQ(menu.FindMarked(), menu.ItemAt(2));
    EXPECT_FALSE(menu.ItemAt(0)->IsMarked());

    // An item marked before it joins the menu takes the mark over.
    auto* late = new BMenuItem("d", nullptr);
    // Marked while in no menu, so there are no siblings to clear yet; AddItem has to settle the
    // conflict with item 2.
    late->SetMarked(true);
    menu.AddItem(late);
    EXPECT_EQ(menu.FindMarked(), late);
    EXPECT_FALSE(menu.ItemAt(2)->IsMarked());

    // Unmarking picks no replacement: radio mode means at most one marked item, not exactly one.
    late->SetMarked(false);
    EXPECT_EQ(menu.FindMarked(), nullptr);
}

TEST(MenuTest, WithoutRadioModeSeveralItemsStayMarked)
{
    BPopUpMenu menu("options", false, false);
    menu.AddItem(new BMenuItem("a", nullptr));
    menu.AddItem(new BMenuItem("b", nullptr));
    menu.ItemAt(0)->SetMarked(true);
    menu.ItemAt(1)->SetMarked(true);
    EXPECT_TRUE(menu.ItemAt(0)->IsMarked());
    EXPECT_TRUE(menu.ItemAt(1)->IsMarked());
}

// Adding a menu to a menu creates an item that holds it. That item has no fixed label here: it
// shows the popup's marked item, and the popup's own name while nothing is marked.
TEST(MenuTest, TheHoldingItemShowsTheMarkedLabel)
{
    BPopUpMenu outer("outer", false, false);
    auto* popup = new BPopUpMenu("none yet");
    outer.AddItem(popup);
    BMenuItem* holder = outer.ItemAt(0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Submenu(), popup);
    EXPECT_EQ(popup->Supermenu(), &outer);
    EXPECT_STREQ(holder->Label(), "none yet");

    popup->AddItem(new BMenuItem("Zoë", nullptr));
    popup->AddItem(new BMenuItem("b", nullptr));
    popup->ItemAt(0)->SetMarked(true);
    EXPECT_STREQ(holder->Label(), "Zoë");
    popup->ItemAt(1)->SetMarked(true);
    EXPECT_STREQ(holder->Label(), "b");
    // Renaming the marked item has to reach the holder too, without a new call to SetMarked.
    popup->ItemAt(1)->SetLabel("renamed");
    EXPECT_STREQ(holder->Label(), "renamed");
    popup->ItemAt(1)->SetMarked(false);
    EXPECT_STREQ(holder->Label(), "none yet");
}

// Ownership is checked by counting: z is removed and deleted by hand, which makes one item death.
// When top goes out of scope it takes the holding item, that item takes sub, and sub takes x and
// y, so the counts end at three items and one menu.
TEST(MenuTest, AMenuOwnsItsItemsAndAnItemItsSubmenu)
{
    int itemDeaths = 0;
    int menuDeaths = 0;
    {
        BPopUpMenu top("top", false, false);
        auto* sub = new CountedMenu("sub", &menuDeaths);
        sub->AddItem(new CountedItem("x", &itemDeaths));
        sub->AddItem(new CountedItem("y", &itemDeaths));
        top.AddItem(sub);
        // The submenu's holding item took index 0, so z is at index 1, the one removed below.
        top.AddItem(new CountedItem("z", &itemDeaths));

        // A removed item is the caller's again.
        BMenuItem* removed = top.RemoveItem(1);
        ASSERT_NE(removed, nullptr);
        EXPECT_EQ(removed->Menu(), nullptr);
        EXPECT_EQ(top.CountItems(), 1);
        delete removed;
        EXPECT_EQ(itemDeaths, 1);
    }
    EXPECT_EQ(itemDeaths, 3);
    EXPECT_EQ(menuDeaths, 1);
}

// Refusals must leave ownership with the caller. The item far lives on the stack, so a menu that
// kept it would later delete something that never came from new.
TEST(MenuTest, AddItemRefusesWhatCannotBeAdded)
{
    BPopUpMenu menu("m");
    auto* item = new BMenuItem("a", nullptr);
    EXPECT_TRUE(menu.AddItem(item));
    EXPECT_FALSE(menu.AddItem(item)) << "an item is in one menu at most";
    // The cast picks the overload for items; a bare nullptr would fit the one for menus as well.
    EXPECT_FALSE(menu.AddItem(static_cast<BMenuItem*>(nullptr)));
    BMenuItem far("far", nullptr);
    EXPECT_FALSE(menu.AddItem(&far, 5)) << "past the end";
    EXPECT_FALSE(menu.AddItem(&far, -1));
    EXPECT_EQ(menu.ItemAt(5), nullptr);
    EXPECT_EQ(menu.ItemAt(-1), nullptr);
    EXPECT_FALSE(menu.AddItem(&menu)) << "a menu is not its own submenu";
    EXPECT_EQ(menu.FindItem("a"), item);
    EXPECT_EQ(menu.FindItem("missing"), nullptr);
}

TEST(InvokerTest, InvokeNeedsAMessageAndSomewhereToPostIt)
{
    // The item starts out with a message but no target, so the first half isolates the missing
    // destination; the second item lacks the message itself and gets B_BAD_VALUE.
    BMenuItem item("a", new BMessage(fourCC("menu")));
    EXPECT_EQ(item.Command(), fourCC("menu"));
    // In no menu of a window and without a target: nowhere to post.
    EXPECT_NE(item.Invoke(), B_OK);
    EXPECT_EQ(item.Command(), fourCC("menu")) << "the item keeps its message";

    BMenuItem silent("b", nullptr);
    EXPECT_EQ(silent.Command(), 0u);
    EXPECT_EQ(silent.Invoke(), B_BAD_VALUE);
}

// One input for firstLocalPath. With whole false, more bytes may still follow start, so an
// unfinished line gives Pending; with whole true the end of the text also ends the line. The path
// is filled in for Local and stays empty for the other results.
struct UriCase {
    const char* what;
    std::string start;
    bool whole;
    host::UriListStart result;
    std::string path;
};

TEST(UriListTest, OnlyTheFirstEntryCounts)
{
    using host::UriListStart;
    // The first entry that is neither blank nor a comment decides: a foreign host or a web link is
    // Refused even when a local file follows on the next line. Decoding needs two hex digits after
    // the percent sign, so in "/100%25/bad%zzescape%4" only %25 changes, giving
    // "/100%/bad%zzescape%4". A bare path is not decoded at all. The case with a raw NUL passes
    // the length 5, as the string would otherwise end at the NUL.
    const UriCase cases[] = {
        {"escapes decoded", "file:///tmp/a%20b/Zo%C3%AB.txt\r\nfile:///etc/passwd\r\n", false,
            UriListStart::Local, "/tmp/a b/Zo\xc3\xab.txt"},
        {"the last line needs no end when the list is whole", "file:///no/line/end", true,
            UriListStart::Local, "/no/line/end"},
        {"a line cut short waits for the rest", "file:///no/line/end", false, UriListStart::Pending,
            ""},
        {"comments and empty lines are skipped", "# a comment\n\r\nfile://localhost/x\n", false,
            UriListStart::Local, "/x"},
        {"the scheme and localhost are case-blind", "FILE://LocalHost/y\n", false,
            UriListStart::Local, "/y"},
        {"another host's file", "file://elsewhere.invalid/remote\nfile:///here\n", false,
            UriListStart::Refused, ""},
        {"a link", "http://example.org/y\nfile:///x\n", false, UriListStart::Refused, ""},
        {"a file URI without a host part", "file:/single/slash\n", false, UriListStart::Refused,
            ""},
        {"an escaped NUL", "file:///a%00b\n", false, UriListStart::Refused, ""},
        {"a NUL of its own", std::string("/a\0b\n", 5), false, UriListStart::Refused, ""},
        {"other escapes are decoded as they are", "file:///a%0Ab%1B\n", false, UriListStart::Local,
            "/a\nb\x1b"},
        {"a lone percent stays", "file:///100%25/bad%zzescape%4", true, UriListStart::Local,
            "/100%/bad%zzescape%4"},
        {"a bare path is taken as it is", "/bare/path with%20blank\n", false, UriListStart::Local,
            "/bare/path with%20blank"},
        {"an empty list", "", true, UriListStart::Refused, ""},
        {"nothing yet", "", false, UriListStart::Pending, ""},
        {"a scheme alone", "file://", true, UriListStart::Refused, ""},
    };
    for (const UriCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a path left by an earlier one cannot hide a result that should
        // have left it empty.
        std::string path;
        // Compared as int so that a mismatch is printed as two plain numbers.
        EXPECT_EQ(int(host::firstLocalPath(c.start, c.whole, &path)), int(c.result));
        EXPECT_EQ(path, c.path);
    }
}

} // namespace

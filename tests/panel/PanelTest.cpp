// The panel window as its constructor leaves it, on a real display (the
// controls' preferred sizes come from real fonts) but never shown: the view
// tree is read back for frames, kinds, names, flags, messages, start values
// and the links from the elements to their controls. Then the window's
// commands on a shown panel, for the messages no control of ours sends.
#include "panel/Panel.h"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/Element.h"
#include "description/MenuElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"
#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/interface/Button.h"
#include "host/interface/CheckBox.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"
#include "host/interface/StringView.h"
#include "kits/layout/VqBGView.h"
#include "kits/slider/VqSlider.h"
#include "panel/KTextControl.h"
#include "tests/support/AppRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Frames print as (left, top, right, bottom) in failure messages.
std::string show(BRect r)
{
    char text[120];
    snprintf(text, sizeof text, "(%g, %g, %g, %g)", r.left, r.top, r.right, r.bottom);
    return text;
}

#define EXPECT_FRAME(actual, l, t, r, b) EXPECT_EQ(show(actual), show(BRect(l, t, r, b)))

// A description made by hand, as the reader would leave it: every element
// created through the panel, so that it starts with the panel's defaults
// (placement below, 100 x 20).
class Description {
public:
    Description() : fPanel(new PanelElem)
    {
        // Elements are never freed, as in a run; kept reachable so that the
        // leak checker does not take them for lost.
        static std::vector<PanelElem*>* kept = new std::vector<PanelElem*>;
        kept->push_back(fPanel);
    }

    template<typename Elem = Element>
    Elem* Add(const char* kind, const char* label = nullptr)
    {
        Element* e = fPanel->AddElem(reinterpret_cast<const unsigned char*>(kind));
        EXPECT_NE(e, nullptr) << kind;
        e->label = label;
        return static_cast<Elem*>(e);
    }

    MenuElem* AddMenu(std::vector<const char*> items, int32 initIndex)
    {
        MenuElem* menu = Add<MenuElem>("menu");
        for (const char* item : items)
            menu->items.AddItem(const_cast<char*>(item));
        menu->initIndex = initIndex;
        return menu;
    }

    // The window, hidden, as buildPanel makes it.
    std::unique_ptr<Panel> Build()
    {
        return std::unique_ptr<Panel>(new Panel(BPoint(fPanel->windowX, fPanel->windowY), fPanel));
    }

    PanelElem* operator->() { return fPanel; }
    PanelElem* Tree() { return fPanel; }

private:
    PanelElem* fPanel;
};

// The views the panel added, in the order added: the children of its
// background view.
std::vector<BView*> placed(Panel* panel)
{
    std::vector<BView*> views;
    for (int32 i = 0; i < panel->Background()->CountChildren(); i++)
        views.push_back(panel->Background()->ChildAt(i));
    return views;
}

float farRight(Panel* panel)
{
    float right = 0;
    for (BView* view : placed(panel))
        right = std::max(right, view->Frame().right);
    return right;
}

float farBottom(Panel* panel)
{
    float bottom = 0;
    for (BView* view : placed(panel))
        bottom = std::max(bottom, view->Frame().bottom);
    return bottom;
}

// Background views never change Bounds of the window they are in, so the
// window's size says what the AddChild calls made of it.
void expectWindowHoldsEverything(Panel* panel)
{
    EXPECT_FLOAT_EQ(panel->Bounds().Width(), farRight(panel) + 2);
    EXPECT_FLOAT_EQ(panel->Bounds().Height(), farBottom(panel) + 2);
}

} // namespace

TEST(PanelConstructionTest, PlacementsAndOffsetsGiveTheFrames)
{
    // A short label fits inside the frame asked for, so its frame shows the
    // placement unchanged.
    struct Case {
        const char* what;
        int32 offsetX, offsetY;
        BRect frame;
    };
    const Case cases[] = {
        {"below, no offsets", 0, 0, BRect(2, 2, 102, 22)},
        {"below, offsets (5, -3): not clipped", 5, -3, BRect(7, -1, 107, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Description d;
        Element* e = d.Add("label", "a");
        e->offsetX = c.offsetX;
        e->offsetY = c.offsetY;
        auto panel = d.Build();
        ASSERT_EQ(placed(panel.get()).size(), 3u); // the label, Cancel, Done
        EXPECT_FRAME(placed(panel.get())[0]->Frame(), c.frame.left, c.frame.top, c.frame.right,
            c.frame.bottom);
    }
}

TEST(PanelConstructionTest, ARightPlacedChildStartsAtThePreviousActualRightEdge)
{
    Description d;
    // Asked 1 wide, the field grows to its preferred width; the next view
    // goes right of the grown frame, not of the frame asked for.
    Element* first = d.Add("textcontrol", "A field label");
    first->width = 1;
    Element* second = d.Add("label", "b");
    second->placement = PLACE_RIGHT;
    auto panel = d.Build();
    BRect grown = first->control->Frame();
    ASSERT_GT(grown.right, 2 + 1);
    std::vector<BView*> views = placed(panel.get());
    EXPECT_FRAME(views[1]->Frame(), grown.right + 2, 2, grown.right + 2 + 100, 22);
}

TEST(PanelConstructionTest, NoPlacementReusesTheFrameOfThePreviousChild)
{
    // A running frame that no placement moves is the frame the previous
    // child was given, moved again by the child's own offsets.
    Description d;
    Element* first = d.Add("label", "first");
    first->width = 1; // given (2, 2, 3, 22), grown by its text
    Element* again = d.Add("label", "again");
    again->placement = PLACE_NONE;
    again->offsetX = 0;
    again->offsetY = 40;
    Element* unknown = d.Add("label", "unknown");
    unknown->placement = 9; // no such code: no placement either
    unknown->offsetX = 30;
    auto panel = d.Build();
    std::vector<BView*> views = placed(panel.get());
    ASSERT_GT(views[0]->Frame().right, 3);
    EXPECT_EQ(views[1]->Frame().LeftTop(), BPoint(2, 42));
    EXPECT_EQ(views[1]->Frame().bottom, 62);
    EXPECT_EQ(views[2]->Frame().LeftTop(), BPoint(32, 42));

    // The first child of all: the invalid frame (0, 0, -1, -1) moved by its
    // offsets and grown to the label's preferred size.
    Description lone;
    Element* e = lone.Add("label", "lone");
    e->placement = PLACE_NONE;
    e->offsetX = 20;
    e->offsetY = 30;
    auto single = lone.Build();
    BRect frame = placed(single.get())[0]->Frame();
    EXPECT_EQ(frame.LeftTop(), BPoint(20, 30));
    float width = 0;
    float height = 0;
    placed(single.get())[0]->GetPreferredSize(&width, &height);
    EXPECT_FLOAT_EQ(frame.Width(), width);
    EXPECT_FLOAT_EQ(frame.Height(), height);
}

TEST(PanelConstructionTest, AChildRightOfAMenuStartsFromTheFrameAskedForTheMenu)
{
    // Asked 1 x 1, the bar grows when added empty and again for its item;
    // the next view is placed from the 1 x 1 frame all the same.
    Description d;
    MenuElem* menu = d.AddMenu({"a rather long first item", "b"}, 0);
    menu->width = 1;
    menu->height = 1;
    Element* next = d.Add("label", "next");
    next->placement = PLACE_RIGHT;
    Element* below = d.Add("label", "below");
    below->placement = PLACE_BELOW;
    auto panel = d.Build();
    std::vector<BView*> views = placed(panel.get());
    BMenuBar* bar = dynamic_cast<BMenuBar*>(views[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Frame().LeftTop(), BPoint(2, 2));
    EXPECT_GT(bar->Frame().right, 5 + 100); // the bar took its item's width
    EXPECT_GT(bar->Frame().bottom, 3 + 2);
    EXPECT_FRAME(views[1]->Frame(), 5, 2, 105, 22);
    EXPECT_FRAME(views[2]->Frame(), 5, 24, 105, 44);
}

TEST(PanelConstructionTest, TheButtonRowGoesBelowEverythingAtTheLeftMargin)
{
    // Without children the window is (0, 0, 0, 0) when the row starts: the
    // margin rectangle is invalid and Cancel is asked for (2, 2, 52, 20).
    Description empty;
    auto panel = empty.Build();
    std::vector<BView*> views = placed(panel.get());
    ASSERT_EQ(views.size(), 2u);
    BView* cancel = panel->FindView("Cncl button");
    BView* done = panel->FindView("OK button");
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(views[0], cancel);
    EXPECT_EQ(views[1], done);
    BRect c = cancel->Frame();
    EXPECT_EQ(c.LeftTop(), BPoint(2, 2));
    EXPECT_GE(c.Width(), 50);
    EXPECT_GE(c.Height(), 18);
    EXPECT_EQ(done->Frame().LeftTop(), BPoint(c.right + 22, 2));
    EXPECT_STREQ(static_cast<BButton*>(cancel)->Label(), "CANCEL");
    EXPECT_STREQ(static_cast<BButton*>(done)->Label(), "DONE");
    expectWindowHoldsEverything(panel.get());

    // Below the lowest control, whichever column it is in.
    Description two;
    Element* tall = two.Add("label", "tall");
    tall->height = 60;
    Element* wide = two.Add("label", "wide");
    wide->placement = PLACE_RIGHT_AT_TOP;
    wide->width = 300;
    two->cancelLabel = "Stop";
    two->doneLabel = "Go";
    auto row = two.Build();
    BView* stop = row->FindView("Cncl button");
    BView* go = row->FindView("OK button");
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(stop->Frame().LeftTop(), BPoint(2, 62 + 2));
    EXPECT_EQ(go->Frame().LeftTop(), BPoint(stop->Frame().right + 22, 64));
    EXPECT_STREQ(static_cast<BButton*>(stop)->Label(), "Stop");
    EXPECT_STREQ(static_cast<BButton*>(go)->Label(), "Go");
    EXPECT_FLOAT_EQ(row->Bounds().Width(), 2 + 100 + 2 + 300 + 2);
    expectWindowHoldsEverything(row.get());
}

TEST(PanelConstructionTest, AMissingButtonLeavesItsPlace)
{
    struct Case {
        const char* what;
        bool cancel, done;
    };
    const Case cases[] = {
        {"no Cancel: Done at the left margin", false, true},
        {"no Done: Cancel alone", true, false},
        {"neither: no row at all", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Description d;
        Element* field = d.Add("textcontrol", "Name");
        if (!c.cancel)
            d->cancelLabel = nullptr;
        if (!c.done)
            d->doneLabel = nullptr;
        auto panel = d.Build();
        BView* cancel = panel->FindView("Cncl button");
        BView* done = panel->FindView("OK button");
        EXPECT_EQ(cancel != nullptr, c.cancel);
        EXPECT_EQ(done != nullptr, c.done);
        BView* first = cancel != nullptr ? cancel : done;
        if (first != nullptr) {
            EXPECT_EQ(first->Frame().LeftTop(), BPoint(2, field->control->Frame().bottom + 2));
        }
        EXPECT_EQ(placed(panel.get()).size(), 1u + c.cancel + c.done);
        expectWindowHoldsEverything(panel.get());
    }
}

TEST(PanelConstructionTest, TheMenuMarksTheItemAtItsStartIndexOrTheFirst)
{
    struct Case {
        int32 initIndex;
        const char* marked;
    };
    const Case cases[] = {
        {1, "b"}, {0, "a"}, {2, "c"}, {5, "a"}, // past the end
        {-1, "a"},                              // "init: 0" in a directive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "initIndex " << c.initIndex);
        Description d;
        MenuElem* menu = d.AddMenu({"a", "b", "c"}, c.initIndex);
        menu->label = "never shown";
        auto panel = d.Build();
        BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(menu->control);
        ASSERT_NE(popUp, nullptr) << "control is the pop-up, not its bar";
        ASSERT_EQ(popUp->CountItems(), 3);
        int marked = 0;
        for (int32 i = 0; i < popUp->CountItems(); i++) {
            marked += popUp->ItemAt(i)->IsMarked();
            EXPECT_EQ(popUp->ItemAt(i)->Message()->what, fourCC("menu"));
        }
        EXPECT_EQ(marked, 1);
        ASSERT_NE(popUp->FindMarked(), nullptr);
        EXPECT_STREQ(popUp->FindMarked()->Label(), c.marked);
        EXPECT_TRUE(popUp->IsRadioMode());
        EXPECT_TRUE(popUp->IsLabelFromMarked());
        EXPECT_EQ(popUp->Layout(), B_ITEMS_IN_COLUMN);
        // The bar holds the pop-up as its only item, and shows the marked
        // label, not the element's.
        BMenuBar* bar = dynamic_cast<BMenuBar*>(placed(panel.get())[0]);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->CountItems(), 1);
        EXPECT_EQ(bar->ItemAt(0)->Submenu(), popUp);
        EXPECT_STREQ(bar->ItemAt(0)->Label(), c.marked);
        EXPECT_EQ(bar->Layout(), B_ITEMS_IN_ROW);
        EXPECT_EQ(bar->ResizingMode(), 0u);
        EXPECT_STREQ(bar->Name(), "");
    }

    // Without items: an empty pop-up with nothing marked.
    Description d;
    MenuElem* none = d.AddMenu({}, 0);
    auto panel = d.Build();
    BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(none->control);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->CountItems(), 0);
    EXPECT_EQ(popUp->FindMarked(), nullptr);
}

TEST(PanelConstructionTest, EveryKindGetsItsControlNameFlagsAndStartValue)
{
    Description d;
    TextCtrlElem* text = d.Add<TextCtrlElem>("textcontrol", "Name");
    text->initText = "Bob";
    text->divider = 37;
    TextCtrlElem* bare = d.Add<TextCtrlElem>("textcontrol", "");
    bare->divider = 12;
    TextCtrlElem* blank = d.Add<TextCtrlElem>("textcontrol");
    Element* label = d.Add("label", "Just words");
    ButtonElem* button = d.Add<ButtonElem>("button", "Apply");
    CheckBoxElem* on = d.Add<CheckBoxElem>("checkbox", "On");
    on->checked = true;
    CheckBoxElem* off = d.Add<CheckBoxElem>("checkbox", "Off");
    SliderElem* slider = d.Add<SliderElem>("slider", "Level");
    slider->minValue = -10;
    slider->maxValue = 10;
    slider->initValue = -5;
    Element* stray = d.Add("label", "not a control");
    stray->type = ElemType(0);
    auto panel = d.Build();

    // Text fields: the text the element starts with, the divider, and a
    // label only where the element has a non-empty one.
    auto* field = dynamic_cast<KTextControl*>(text->control);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->Name(), "txtctrl");
    EXPECT_STREQ(field->Label(), "Name");
    EXPECT_STREQ(field->Text(), "Bob");
    EXPECT_FLOAT_EQ(field->Divider(), 37);
    EXPECT_EQ(field->Message()->what, fourCC("ctrl"));
    EXPECT_EQ(field->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE));
    EXPECT_EQ(field->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
    auto* unlabelled = dynamic_cast<KTextControl*>(bare->control);
    ASSERT_NE(unlabelled, nullptr);
    EXPECT_EQ(unlabelled->Label(), nullptr);
    EXPECT_FLOAT_EQ(unlabelled->Divider(), 12);
    EXPECT_STREQ(unlabelled->Text(), "");
    auto* nothing = dynamic_cast<KTextControl*>(blank->control);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->Label(), nullptr);
    EXPECT_STREQ(nothing->Text(), "");

    // A label is shown but linked to nothing.
    EXPECT_EQ(label->control, nullptr);
    BStringView* words = nullptr;
    for (BView* view : placed(panel.get()))
        if (auto* s = dynamic_cast<BStringView*>(view))
            words = s;
    ASSERT_NE(words, nullptr);
    EXPECT_STREQ(words->Name(), "label");
    EXPECT_STREQ(words->Text(), "Just words");
    EXPECT_EQ(words->Flags(), uint32(B_WILL_DRAW));

    // A button of the description carries its element in its message.
    auto* apply = dynamic_cast<BButton*>(button->control);
    ASSERT_NE(apply, nullptr);
    EXPECT_STREQ(apply->Name(), "button");
    EXPECT_STREQ(apply->Label(), "Apply");
    EXPECT_EQ(apply->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE));
    ASSERT_NE(apply->Message(), nullptr);
    EXPECT_EQ(apply->Message()->what, fourCC("usbt"));
    void* widget = nullptr;
    EXPECT_EQ(apply->Message()->FindPointer("widget", &widget), B_OK);
    EXPECT_EQ(widget, button);

    for (CheckBoxElem* e : {on, off}) {
        auto* box = dynamic_cast<BCheckBox*>(e->control);
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->Name(), "checkbox");
        EXPECT_STREQ(box->Label(), e->label);
        EXPECT_EQ(box->Value(), e->checked ? 1 : 0);
        EXPECT_EQ(box->Message(), nullptr);
        EXPECT_EQ(box->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE));
    }

    auto* level = dynamic_cast<VqSlider*>(slider->control);
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->Name(), "Slider");
    EXPECT_EQ(level->Value(), -5);
    EXPECT_EQ(level->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));

    // The element of no known kind made nothing: eight controls and a label
    // of ours, then the two buttons of the row.
    EXPECT_EQ(stray->control, nullptr);
    EXPECT_EQ(placed(panel.get()).size(), 10u);
    for (const char* name : {"Cncl button", "OK button"}) {
        BButton* rowButton = dynamic_cast<BButton*>(panel->FindView(name));
        ASSERT_NE(rowButton, nullptr) << name;
        EXPECT_EQ(rowButton->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE));
        EXPECT_EQ(rowButton->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
    }
    EXPECT_EQ(
        static_cast<BButton*>(panel->FindView("Cncl button"))->Message()->what, fourCC("cnbt"));
    EXPECT_EQ(static_cast<BButton*>(panel->FindView("OK button"))->Message()->what, fourCC("okbt"));
}

TEST(PanelConstructionTest, TheWindowIsTitledPlacedAndSizedByItsContent)
{
    struct Case {
        const char* what;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"no title", nullptr, "Control Panel"},
        {"a title", "Ask", "Ask"},
        {"an empty title replaces the default too", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Description d;
        d->label = c.title;
        d->windowX = 300;
        d->windowY = 40;
        d.Add("textcontrol", "Name");
        auto panel = d.Build();
        EXPECT_STREQ(panel->Title(), c.shown);
        EXPECT_TRUE(panel->IsHidden());
        EXPECT_EQ(panel->Frame().LeftTop(), BPoint(300, 40));
        EXPECT_EQ(panel->Param(), d.Tree());
        EXPECT_TRUE(panel->ToFrontOnClick());
        EXPECT_EQ(panel->Margins(), BPoint(2, 2));
        EXPECT_EQ(panel->Padding(), BPoint(2, 2));
        expectWindowHoldsEverything(panel.get());
    }
}

namespace {

// Standard output goes to a file while the panel runs, and is read back.
class CapturedOutput {
public:
    CapturedOutput()
    {
        char pattern[] = "/tmp/panel-output-XXXXXX";
        fFile = mkstemp(pattern);
        fPath = pattern;
        fflush(stdout);
        fSaved = dup(STDOUT_FILENO);
        dup2(fFile, STDOUT_FILENO);
    }
    ~CapturedOutput()
    {
        Restore();
        close(fFile);
        unlink(fPath.c_str());
    }
    void Restore()
    {
        if (fSaved < 0)
            return;
        fflush(stdout);
        dup2(fSaved, STDOUT_FILENO);
        close(fSaved);
        fSaved = -1;
    }
    std::string Text()
    {
        fflush(stdout);
        std::string text;
        char buffer[512];
        ssize_t count;
        for (off_t at = 0; (count = pread(fFile, buffer, sizeof buffer, at)) > 0; at += count)
            text.append(buffer, size_t(count));
        return text;
    }

private:
    int fFile;
    int fSaved;
    std::string fPath;
};

} // namespace

TEST(PanelCommandsTest, MessagesNoControlOfOursSendsChangeNothing)
{
    // A 'usbt' without its "widget", one whose "widget" is null, a 'ctrl'
    // and a code the panel does not know: none writes a line or closes the
    // window. The window serves its messages in order, so the Done posted
    // after them writes the only set of lines, and its quit request ends the
    // application.
    Description d;
    TextCtrlElem* text = d.Add<TextCtrlElem>("textcontrol", "Name");
    text->initText = "abc";
    d.Add<ButtonElem>("button", "Apply");
    CheckBoxElem* box = d.Add<CheckBoxElem>("checkbox", "Verbose");
    box->checked = true;
    testsupport::TestApplication app;
    CapturedOutput output;
    bool endedByItself = testsupport::runApplication(
        [&] {
            Panel* panel = new Panel(BPoint(100, 100), d.Tree());
            panel->Show();
            BMessage noWidget(fourCC("usbt"));
            panel->PostMessage(&noWidget);
            BMessage nullWidget(fourCC("usbt"));
            nullWidget.AddPointer("widget", nullptr);
            panel->PostMessage(&nullWidget);
            panel->PostMessage(fourCC("ctrl"));
            panel->PostMessage(fourCC("what"));
            panel->PostMessage(fourCC("okbt"));
        },
        [&] { app.ended.Wait(20); }, &app);
    std::string written = output.Text();
    output.Restore();
    EXPECT_TRUE(endedByItself) << "Done did not end the application";
    EXPECT_EQ(written, "abc\n\nVerbose\n");
}

TEST(PanelCommandsTest, CommandsQueuedBehindTheCloseWriteNothing)
{
    // A double click on Done queues a second Done before the window's own
    // quit request: the run must still write exactly one set of lines. The
    // same holds for a done-marked button pressed twice and for a Done
    // after Cancel.
    struct Case {
        const char* name;
        std::vector<uint32> commands; // 'okbt', 'cnbt', or 0: press the button
        const char* expected;
    };
    const Case cases[] = {
        {"Done twice", {fourCC("okbt"), fourCC("okbt")}, "abc\n\n"},
        {"done button twice", {0, 0}, "abc\nQuit\n"},
        {"done button then Done", {0, fourCC("okbt")}, "abc\nQuit\n"},
        {"Cancel then Done", {fourCC("cnbt"), fourCC("okbt")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Description d;
        TextCtrlElem* text = d.Add<TextCtrlElem>("textcontrol", "Name");
        text->initText = "abc";
        ButtonElem* quit = d.Add<ButtonElem>("button", "Quit");
        quit->done = true;
        testsupport::TestApplication app;
        CapturedOutput output;
        bool endedByItself = testsupport::runApplication(
            [&] {
                Panel* panel = new Panel(BPoint(100, 100), d.Tree());
                panel->Show();
                for (uint32 command : c.commands) {
                    if (command == 0) {
                        BMessage press(fourCC("usbt"));
                        press.AddPointer("widget", quit);
                        panel->PostMessage(&press);
                    } else {
                        panel->PostMessage(command);
                    }
                }
            },
            [&] { app.ended.Wait(20); }, &app);
        std::string written = output.Text();
        output.Restore();
        EXPECT_TRUE(endedByItself) << "the run did not end";
        EXPECT_EQ(written, c.expected);
    }
}

#ifndef NDEBUG
// The panel trusts the links it made itself: every element's control is of
// the class its kind makes, and a 'usbt' carries a button's element. Where
// the build keeps its asserts, a broken link stops at the assert that names
// it, instead of reading one object as another.
TEST(PanelDeathTest, ABrokenLinkStopsAtItsAssert)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const wrongControl = "an element's control is not the class its kind makes";
    struct BreakCase {
        const char* what;
        void (*breakAndUse)(Panel* panel, TextCtrlElem* text, CheckBoxElem* box);
        const char* message;
    };
    const BreakCase cases[] = {
        {"a text control's element linked to the check box",
            [](Panel* panel, TextCtrlElem* text, CheckBoxElem* box) {
                text->control = box->control;
                panel->OutputData();
            },
            wrongControl},
        {"a check box's element without its control",
            [](Panel* panel, TextCtrlElem*, CheckBoxElem* box) {
                box->control = nullptr;
                panel->OutputData();
            },
            wrongControl},
        {"a 'usbt' whose widget is a text control's element",
            [](Panel* panel, TextCtrlElem* text, CheckBoxElem*) {
                BMessage press(fourCC("usbt"));
                press.AddPointer("widget", text);
                panel->MessageReceived(&press);
            },
            "a 'usbt' message's widget is not a button's element"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                Description d;
                TextCtrlElem* text = d.Add<TextCtrlElem>("textcontrol", "Name");
                CheckBoxElem* box = d.Add<CheckBoxElem>("checkbox", "Verbose");
                std::unique_ptr<Panel> panel = d.Build();
                c.breakAndUse(panel.get(), text, box);
            },
            c.message);
    }
}
#endif

#include "tests/e2e/PanelTwin.h"

#include "description/DirectiveReader.h"
#include "description/Element.h"
#include "description/MenuElem.h"
#include "description/PanelElem.h"
#include "host/interface/Menu.h"
#include "host/interface/MenuItem.h"
#include "host/interface/Slider.h"
#include "host/interface/TextControl.h"
#include "host/interface/View.h"
#include "kits/layout/VqBGView.h"
#include "panel/BuildPanel.h"
#include "panel/Panel.h"
#include "tests/support/ScreenProbe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The tree the reader hands over, for the twin being built.
PanelElem* gHanded = nullptr;

using testsupport::pixelAt;
using testsupport::popUps;

} // namespace

// The reader's hand-over, in place of the panel folder's own.
void buildPanel(PanelElem* panel)
{
    gHanded = panel;
}

namespace e2e {

PanelTwin::PanelTwin(const std::string& directive)
{
    gHanded = nullptr;
    if (!parseYAML(reinterpret_cast<const unsigned char*>(directive.data()), directive.size())
        || gHanded == nullptr)
        return;
    fTree = gHanded;
    fPanel.reset(new Panel(BPoint(fTree->windowX, fTree->windowY), fTree));
}

PanelTwin::~PanelTwin() = default;

Element* PanelTwin::Elem(int i) const
{
    return fTree ? static_cast<Element*>(fTree->children.ItemAt(i)) : nullptr;
}

BView* PanelTwin::ViewOf(int i) const
{
    Element* e = Elem(i);
    if (e == nullptr)
        return nullptr;
    // A menu element's control is the pop-up list itself; what lies on the panel is the bar
    // holding the pop-up's superitem, so that bar is returned.
    if (e->type == ELEM_MENU) {
        BMenu* popUp = static_cast<BMenu*>(e->control);
        return popUp->Superitem() ? popUp->Superitem()->Menu() : nullptr;
    }
    if (e->type == ELEM_LABEL) {
        // Labels have no link: the string view is the background's child
        // at the element's place among the views added.
        int index = 0;
        // Counts the earlier elements that added a view. With a text field and a menu, both with a
        // control, before a label at i = 2, the label is child 2; an element with neither control
        // nor label type is skipped.
        for (int k = 0; k < i; k++)
            index += Elem(k)->control != nullptr || Elem(k)->type == ELEM_LABEL;
        return fPanel->Background()->ChildAt(index);
    }
    return e->control;
}

BView* PanelTwin::Find(const char* name) const
{
    return fPanel ? fPanel->FindView(name) : nullptr;
}

PanelScreen::PanelScreen(testsupport::XDriver& x, const PanelTwin& twin) : fX(x), fTwin(twin)
{
}

std::string PanelScreen::Open(const std::string& title, double seconds)
{
    if (!fTwin.Built())
        return "the twin was not built: the directive does not read";
    fXid = fX.WaitForWindow(title, seconds);
    if (fXid == 0)
        return "no window titled \"" + title + "\" appeared";
    if (!fX.Geometry(fXid, &fGeometry))
        return "the window has no geometry";
    BRect bounds = fTwin.Window()->Bounds();
    int width = std::max(1, int(std::lround(bounds.Width())));
    int height = std::max(1, int(std::lround(bounds.Height())));
    if (fGeometry.width != width || fGeometry.height != height) {
        std::ostringstream text;
        text << "the window is " << fGeometry.width << " x " << fGeometry.height << ", the twin "
             << width << " x " << height;
        return text.str();
    }
    return "";
}

ScreenPoint PanelScreen::At(BView* view, float x, float y) const
{
    BPoint inWindow = view->ConvertToScreen(BPoint(x, y)) - fTwin.Window()->Frame().LeftTop();
    // A window of another height than its panel (one larger than the
    // screen, fitted to it) keeps the row of buttons along its bottom edge;
    // everything else is where the twin has it until it is scrolled. (A
    // row past what X takes, 32767, is nowhere.)
    int height = std::max(1, int(std::lround(fTwin.Window()->Bounds().Height())));
    BView* row = fTwin.Find("Cncl button") ? fTwin.Find("Cncl button") : fTwin.Find("OK button");
    float rowTop = row ? row->ConvertToScreen(BPoint(0, 0)).y - fTwin.Window()->Frame().top : 0;
    if (row && rowTop < 32767 && inWindow.y >= rowTop)
        inWindow.y += float(fGeometry.height - height);
    return {fGeometry.x + int(std::lround(inWindow.x)), fGeometry.y + int(std::lround(inWindow.y))};
}

ScreenPoint PanelScreen::Center(BView* view) const
{
    BRect bounds = view->Bounds();
    return At(view, bounds.Width() / 2, bounds.Height() / 2);
}

void PanelScreen::Click(BView* view)
{
    ScreenPoint p = Center(view);
    fX.Click(p.x, p.y);
    fX.Sync();
}

void PanelScreen::ClickButton(const char* name)
{
    Click(fTwin.Find(name));
}

void PanelScreen::DoubleClickButton(const char* name)
{
    // The point is worked out once and nothing waits between the two clicks, so the second can
    // arrive before the program has dealt with the first.
    ScreenPoint p = Center(fTwin.Find(name));
    fX.MoveTo(p.x, p.y);
    fX.Press();
    fX.Release();
    fX.Press();
    fX.Release();
    fX.Sync();
}

void PanelScreen::TypeInto(int i, const std::string& text)
{
    auto* field = static_cast<BTextControl*>(fTwin.ViewOf(i));
    BRect bounds = field->Bounds();
    ScreenPoint p
        = At(field, (std::max(0.0f, field->Divider()) + bounds.right) / 2, bounds.Height() / 2);
    fX.Click(p.x, p.y);
    fX.TypeText(text);
    fX.Sync();
}

void PanelScreen::DragSlider(int i, bool toTheRight)
{
    BView* slider = fTwin.ViewOf(i)->FindView("slider");
    // The thumb's place comes from the twin, so it is the one for the starting value; a second
    // drag of the same slider would not find the thumb there.
    BRect thumb = static_cast<BSlider*>(slider)->ThumbFrame();
    ScreenPoint p = At(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    int step = toTheRight ? 40 : -40;
    // The travel exceeds the slider's width, so the end is passed wherever the thumb starts: a
    // width of 200 gives 280, or seven moves of 40.
    int length = int(slider->Bounds().Width()) + 80;
    fX.MoveTo(p.x, p.y);
    fX.Press();
    for (int moved = step; std::abs(moved) <= length; moved += step)
        fX.MoveTo(p.x + moved, p.y);
    fX.Release();
    fX.Sync();
}

bool PanelScreen::pressOnMenu(int i, ScreenPoint* bar, testsupport::WindowGeometry* menu)
{
    BView* view = fTwin.ViewOf(i);
    if (view == nullptr)
        return false;
    size_t before = popUps(fX).size();
    ScreenPoint p = At(view, view->Bounds().Width() / 2, view->Bounds().Height() / 2);
    *bar = p;
    fX.MoveTo(p.x, p.y);
    fX.Press();
    // The list opens over the bar, its marked item on the bar. It is used
    // once it has stopped moving.
    return testsupport::waitForSettledPopUp(fX, before, menu);
}

std::string PanelScreen::OpenMenu(int i)
{
    ScreenPoint bar;
    testsupport::WindowGeometry menu;
    bool opened = pressOnMenu(i, &bar, &menu);
    // Released on the bar's title, the pop-up stays open.
    fX.Release();
    fX.Sync();
    return opened ? "" : "pressing on the bar opened no pop-up";
}

std::string PanelScreen::PickMenuItem(int i, int item)
{
    int items = static_cast<BMenu*>(fTwin.Elem(i)->control)->CountItems();
    if (fTwin.ViewOf(i) == nullptr || item >= items)
        return "no such menu or item";
    size_t before = popUps(fX).size();
    ScreenPoint p;
    testsupport::WindowGeometry menu;
    if (!pressOnMenu(i, &p, &menu)) {
        fX.Release();
        return "pressing on the bar opened no pop-up";
    }
    // Items of equal height inside the pop-up's border.
    int itemX = menu.x + menu.width / 2;
    // The middle of the item, counted from 0: in a list 60 high with 3 items, item 2 lies 60 * 5 /
    // 6 = 50 below the top.
    int itemY = menu.y + menu.height * (2 * item + 1) / (2 * items);
    // FLTK follows the pointer only once it has read the pending events, so
    // the release waits until the item shows that it is under the pointer.
    int probeX = menu.x + menu.width - 8;
    // Read before the pointer moves there, as the colour that the highlight must change.
    unsigned long plain = pixelAt(fX, probeX, itemY);
    // Goes from the bar to the item in five moves, the last exactly on the item.
    for (int step = 1; step <= 5; step++)
        fX.MoveTo(p.x + (itemX - p.x) * step / 5, p.y + (itemY - p.y) * step / 5);
    bool lit = testsupport::waitUntil([&] { return pixelAt(fX, probeX, itemY) != plain; }, 20);
    fX.Release();
    fX.Sync();
    // The pop-up closes with the release; later clicks go to the panel.
    testsupport::waitUntil([&] { return popUps(fX).size() <= before; }, 20);
    return lit ? "" : "the item under the pointer was never highlighted";
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); i++)
        text += (i ? " " : "") + words[i];
    return text;
}

// A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace e2e

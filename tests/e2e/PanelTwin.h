// Where the controls of a running knobwork are on the screen. Its controls
// are drawn inside one X window and have no windows of their own, so the
// test builds the same directive in its own process with the same reader,
// panel code and fonts, never shows it, and reads the frames there: the
// twin. The real window, found by its title, gives the origin; the twin's
// frames give the offsets inside it. A twin whose window size differs from
// the real one's is reported, since its frames would then be wrong too.
//
// The test executable provides buildPanel here, so the reader hands its
// tree to the twin instead of opening a window.
#pragma once

#include "host/interface/Point.h"
#include "host/interface/Rect.h"
#include "tests/support/XDriver.h"

#include <memory>
#include <string>
#include <vector>

class BView;
class Element;
class Panel;
class PanelElem;

namespace e2e {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class PanelTwin {
public:
    // Reads the directive text (the words joined with blanks, or the files'
    // contents) and builds the panel, hidden.
    explicit PanelTwin(const std::string& directive);
    ~PanelTwin();

    bool Built() const { return fPanel != nullptr; }
    Panel* Window() const { return fPanel.get(); }
    PanelElem* Tree() const { return fTree; }

    // The element at index i of the description, and the view that shows
    // it: the control, the bar for a menu, the string view for a label.
    Element* Elem(int i) const;
    BView* ViewOf(int i) const;
    // A view by name: "Cncl button", "OK button".
    BView* Find(const char* name) const;

private:
    std::unique_ptr<Panel> fPanel;
    PanelElem* fTree = nullptr;
};

// The real window of a run and the twin that maps it, with real input on
// the twin's coordinates.
class PanelScreen {
public:
    PanelScreen(testsupport::XDriver& x, const PanelTwin& twin);

    // Waits for the window titled so; checks its size against the twin's.
    // An empty string when all is well, else what is wrong.
    std::string Open(const std::string& title, double seconds = 20);
    unsigned long Xid() const { return fXid; }

    // A point given in the view's own coordinates, on the screen.
    ScreenPoint At(BView* view, float x, float y) const;
    ScreenPoint Center(BView* view) const;

    void Click(BView* view);
    void ClickButton(const char* name); // a view by name, at its center
    // Two clicks with nothing between them, as a hurried user's double click.
    void DoubleClickButton(const char* name);
    // Clicks the text field of element i (right of its divider) and types.
    void TypeInto(int i, const std::string& text);
    // Presses the thumb of slider i and drags it far past one end.
    void DragSlider(int i, bool toTheRight);
    // Opens menu i with the mouse and releases on item `item` (from 0);
    // empty when all went well, else what went wrong.
    std::string PickMenuItem(int i, int item);
    // Opens menu i with a click on its bar, and leaves its pop-up open;
    // empty when it opened, else what went wrong.
    std::string OpenMenu(int i);

private:
    // Presses on the bar of menu i and waits for its pop-up of items to
    // show and stop moving; false when none opens. The button stays down.
    bool pressOnMenu(int i, ScreenPoint* bar, testsupport::WindowGeometry* menu);

    testsupport::XDriver& fX;
    const PanelTwin& fTwin;
    unsigned long fXid = 0;
    testsupport::WindowGeometry fGeometry;
};

// The directive a command line of words makes: the words joined by blanks.
std::string joined(const std::vector<std::string>& words);
// A file's bytes.
std::string fileText(const std::string& path);

} // namespace e2e

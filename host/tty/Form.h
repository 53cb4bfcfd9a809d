// A window as the terminal shows it: the whole screen, its title on the
// first line and its widgets below, scrolled so that the focused widget is
// always in view, with a marker in the margin where the panel goes on past
// the screen's edge. A screen of eight lines or more keeps its last line for
// a hint of what the keys do on the focused widget. The terminal's cursor
// stands on the focused widget. The form keeps what FLTK keeps for a native window: the
// root of the widget tree, the focus, the menu whose list is open, and the
// default button that Enter presses.
//
// Keys, in the order they are tried: an open pop-up of a field (a chooser)
// takes them all; an open menu's list takes them first;
// then Tab and Shift-Tab move the focus through the widgets that take it,
// in the window's order, and wrap; Escape asks the window to quit, as the
// close box does; a click focuses the widget under it and acts on it; the
// focused widget takes the rest, and what it leaves is handled here: Enter
// presses the default button, Up and Down move the focus like Shift-Tab
// and Tab.
//
// Used on the loop's thread, with the native lock held.
#pragma once

#include "host/tty/Overlay.h"
#include "host/tty/Widget.h"

#include <memory>
#include <string>
#include <vector>

class BWindow;

namespace host::tty {

class Canvas;
class MenuWidget;
class Terminal;

class Form {
public:
    explicit Form(BWindow* owner);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    BWindow* Owner() const { return fOwner; }
    Widget* Content() { return &fContent; }

    void SetTitle(const std::string& title);

    Widget* Focused() const { return fFocus; }
    void SetFocus(Widget* widget);
    void SetDefaultButton(Widget* widget) { fDefault = widget; }

    // The list of a menu is open over the form.
    void OpenList(MenuWidget* menu);
    void CloseList();
    MenuWidget* OpenMenu() const { return fOpenMenu; }

    // A field's pop-up opens over the form and takes every key until it
    // closes; it goes when its field leaves.
    void OpenOverlay(Widget* opener, std::unique_ptr<Overlay> overlay);
    bool HasOverlay() const { return fOverlay != nullptr; }

    // A widget leaves the form: nothing may point at it afterwards.
    void Forget(Widget* widget);

    // Draws the whole screen.
    void Draw(Terminal& terminal);
    void TakeKey(const Key& key);

    // The cells of a widget as the last drawing found them.
    Cells CellsOf(const Widget* widget) const;

    // What the keys do on the focused control, for the last line: "Tab
    // move · Space toggle · Enter Done · Esc Cancel", say.
    std::string KeyHint() const;

    // Where the form starts on the screen (below the title).
    int Top() const { return fTop; }
    int Left() const { return fLeft; }

private:
    struct Placed {
        Widget* widget;
        Cells cells;
    };
    void layOut();
    void collect(Widget* widget);
    void moveFocus(int step);
    void keepInView(const Widget* widget);
    void click(const Key& key);
    void scrollBy(int rows);
    void drawTitle(Terminal& terminal);
    void drawMarkers(const Canvas& canvas, Terminal& terminal);
    // The bottom line: the focused widget's tip where it has one, else the
    // key hint.
    void drawHint(Terminal& terminal, const std::string& tip);
    // The focused widget's tip, or nothing.
    std::string bottomLine() const;

    BWindow* fOwner;
    struct Root : GroupWidget {
        explicit Root(Form* form) { fForm = form; }
        void Detach() { fForm = nullptr; }
    } fContent;
    std::string fTitle;
    Widget* fFocus = nullptr;
    Widget* fDefault = nullptr;
    MenuWidget* fOpenMenu = nullptr;
    std::unique_ptr<Overlay> fOverlay;
    Widget* fOverlayOpener = nullptr;
    std::vector<Placed> fPlaced; // every shown widget, in tree order
    bool fStale = true;          // a widget left since fPlaced was made
    RowRule fRule;
    int fRows = 0; // of the whole form
    int fColumns = 0;
    int fScrollRow = 0;
    int fScrollColumn = 0;
    int fTop = 1;
    int fBottom = 0; // the lines kept for the key hint
    int fLeft = 1;
    int fScreenRows = 0;
    int fScreenColumns = 0;
    bool fFollowFocus = true; // scroll to the focus at the next drawing

    friend class Widget;
};

} // namespace host::tty

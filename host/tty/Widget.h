// The terminal's side of one view: a widget that draws the view in the
// cells its frame takes and takes the keys and clicks that reach it. The
// widgets of a window form a tree like its views: a plain view's or a box's
// widget holds the widgets of its children, in the views' order, and that
// order is the order of Tab. Frames are in window pixels, as the views
// hand them over; the form turns them into cells (see CellRule) each time
// it draws.
//
// Widgets are changed only with the native lock held: by the view's side
// through its setters, and by the loop's thread as the user types. They
// report what the user did to their view in the window's thread
// (host::runInView), never from the loop's thread directly.
#pragma once

#include "host/tty/CellRule.h"
#include "host/tty/Key.h"

#include <list>
#include <string>

class BView;

namespace host {
class ViewPeer;
}

namespace host::tty {

class Canvas;
class Form;

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
};

// The cells a widget takes, found by the form for one drawing.
struct Cells {
    CellSpan rows;
    CellSpan columns;
    bool Contains(int row, int column) const
    {
        return row >= rows.first && row < rows.end() && column >= columns.first
            && column < columns.end();
    }
};

class Widget {
public:
    Widget() = default;
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The peer that holds the widget, which knows the view.
    void SetPeer(const host::ViewPeer* peer) { fPeer = peer; }
    BView* View() const;

    // The tree. A widget that takes no children passes them to the nearest
    // one above that does.
    virtual bool TakesChildren() const { return false; }
    void Join(Widget* group, Widget* before);
    void Leave();
    Widget* Parent() const { return fParent; }
    const std::list<Widget*>& Children() const { return fChildren; }
    // The form of the window the widget is in, or null.
    Form* FormOf() const;

    void Place(int x, int y, int width, int height);
    const Frame& Placed() const { return fFrame; }
    void SetHidden(bool hidden);
    // Hidden itself or inside a hidden widget.
    bool Hidden() const;
    void SetEnabled(bool enabled);
    bool Enabled() const { return fEnabled; }
    void SetNavigable(bool navigable);

    // Whether the widget shows something, and so makes a row of its own.
    virtual bool Shows() const { return false; }
    // Whether Tab stops here and a click focuses it.
    virtual bool TakesFocus() const { return false; }
    bool Focusable() const;
    bool HasFocus() const;
    void Focus(bool focus);

    // A widget with stops of its own inside (a field and its button): Tab
    // moves among them before it leaves. StepWithin is asked first, with 1
    // for Tab and -1 for Shift-Tab, and is true when the focus moved
    // inside; EnteredBy tells a widget that Tab (1) or Shift-Tab (-1) just
    // brought the focus to it.
    virtual bool StepWithin(int step)
    {
        (void)step;
        return false;
    }
    virtual void EnteredBy(int step) { (void)step; }

    // The help text shown on the bottom line while the widget has the
    // focus: its own, or the nearest one above it.
    void SetToolTip(const char* tip) { fToolTip = tip ? tip : ""; }
    const std::string& ToolTip() const;

    virtual void Draw(Canvas& canvas, const Cells& cells, bool focused);
    // A key while the widget has the focus: true when it used it.
    virtual bool TakeKey(const Key& key);
    // A click of the first button in its cells, with the cell's place in
    // them and the pixel it stands for in the view's own coordinates.
    virtual void Click(const Cells& cells, int row, int column, float x, float y);

    // Where the terminal's cursor stands while the widget has the focus, so
    // that a screen reader or a braille display follows the focus: the
    // widget's first cell unless it says otherwise; false when it shows
    // none.
    virtual bool CaretCell(const Cells& cells, int* row, int* column) const;
    // What the keys do on this widget besides going round and ending the
    // panel ("Space toggle"), for the key hint at the bottom; null for
    // nothing more. A hint that starts with "Enter" says that Enter is the
    // widget's own, not the default button's.
    virtual const char* KeyHint() const { return nullptr; }

    // The widget changed: its window is drawn anew.
    void Changed();

protected:
    // Set on the root of a form's tree only.
    Form* fForm = nullptr;

    // Reports a click to the view's MouseDown, in the window's thread.
    void ReportMouseDown(float x, float y);

private:
    const host::ViewPeer* fPeer = nullptr;
    Widget* fParent = nullptr;
    // A list, and each widget's place in its parent's: a window with many
    // views takes them in and lets them go in constant time each.
    std::list<Widget*> fChildren;
    std::list<Widget*>::iterator fPlace;
    Frame fFrame;
    std::string fToolTip;
    bool fHidden = false;
    bool fEnabled = true;
    bool fNavigable = true;
};

// The widget of a plain view: it draws nothing and holds its children's.
class GroupWidget : public Widget {
public:
    bool TakesChildren() const override { return true; }
    void Click(const Cells& cells, int row, int column, float x, float y) override;
};

} // namespace host::tty

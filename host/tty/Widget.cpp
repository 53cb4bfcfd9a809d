#include "host/tty/Widget.h"

#include "host/driver/ViewPeer.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "host/tty/Form.h"
#include "host/tty/TtyLoop.h"

#include <algorithm>
#include <vector>

namespace host::tty {

Widget::~Widget()
{
    if (Form* form = FormOf())
        form->Forget(this);
    Leave();
    // Children are not owned and may outlive this widget; without a parent, their later Leave
    // returns before touching the destroyed list.
    for (Widget* child : fChildren)
        child->fParent = nullptr;
    Changed();
}

BView* Widget::View() const
{
    return fPeer ? fPeer->View() : nullptr;
}

void Widget::Join(Widget* group, Widget* before)
{
    if (!group || fParent == group)
        return;
    Leave();
    // A null before, or one from another group, appends; with children A and C, joining B before C
    // gives A, B, C.
    auto position = before && before->fParent == group ? before->fPlace : group->fChildren.end();
    fPlace = group->fChildren.insert(position, this);
    fParent = group;
    Changed();
}

void Widget::Leave()
{
    if (!fParent)
        return;
    if (Form* form = FormOf()) {
        // This widget and everything in it leave the form's reach.
        std::vector<Widget*> gone{this};
        for (size_t i = 0; i < gone.size(); i++) {
            form->Forget(gone[i]);
            gone.insert(gone.end(), gone[i]->fChildren.begin(), gone[i]->fChildren.end());
        }
    }
    fParent->fChildren.erase(fPlace);
    fParent = nullptr;
    Changed();
}

Form* Widget::FormOf() const
{
    for (const Widget* widget = this; widget; widget = widget->fParent) {
        if (widget->fForm)
            return widget->fForm;
    }
    return nullptr;
}

void Widget::Place(int x, int y, int width, int height)
{
    fFrame = Frame{x, y, width, height};
    Changed();
}

void Widget::SetHidden(bool hidden)
{
    fHidden = hidden;
    Changed();
}

bool Widget::Hidden() const
{
    for (const Widget* widget = this; widget; widget = widget->fParent) {
        if (widget->fHidden)
            return true;
    }
    return false;
}

void Widget::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    Changed();
}

void Widget::SetNavigable(bool navigable)
{
    fNavigable = navigable;
}

bool Widget::Focusable() const
{
    return TakesFocus() && fNavigable && fEnabled && !Hidden();
}

bool Widget::HasFocus() const
{
    Form* form = FormOf();
    return form && form->Focused() == this;
}

void Widget::Focus(bool focus)
{
    Form* form = FormOf();
    if (!form)
        return;
    // Giving up focus clears it only if this widget holds it, so another's focus survives.
    if (focus)
        form->SetFocus(this);
    else if (form->Focused() == this)
        form->SetFocus(nullptr);
}

const std::string& Widget::ToolTip() const
{
    const Widget* widget = this;
    while (widget->fToolTip.empty() && widget->fParent != nullptr)
        widget = widget->fParent;
    return widget->fToolTip;
}

void Widget::Draw(Canvas&, const Cells&, bool)
{
}

bool Widget::TakeKey(const Key&)
{
    return false;
}

void Widget::Click(const Cells&, int, int, float x, float y)
{
    ReportMouseDown(x, y);
}

bool Widget::CaretCell(const Cells& cells, int* row, int* column) const
{
    *row = cells.rows.first;
    *column = cells.columns.first;
    return true;
}

void Widget::Changed()
{
    requestDrawing();
}

void Widget::ReportMouseDown(float x, float y)
{
    BView* view = View();
    if (!view)
        return;
    BPoint where(x, y);
    // Captures copies, so the call needs neither this widget nor its locals.
    host::runInView(view, [view, where] { view->MouseDown(where); });
}

void GroupWidget::Click(const Cells&, int, int, float x, float y)
{
    ReportMouseDown(x, y);
}

} // namespace host::tty

// The terminal driver's peers: each holds the widget that draws its view
// (host/tty/*Widget*), passes the view's changes on to it under the native
// lock, and asks for a drawing. The widgets of a tree of views join the
// nearest widget above them that takes children (a plain view's, a box's),
// or the form of their window, in the views' order: the order of Tab.
#include "host/driver/ControlPeers.h"
#include "host/driver/Loop.h"
#include "host/driver/WindowPeer.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "host/tty/ButtonWidgets.h"
#include "host/tty/FieldWidget.h"
#include "host/tty/Form.h"
#include "host/tty/MenuWidget.h"
#include "host/tty/SliderWidget.h"
#include "host/tty/TextWidgets.h"
#include "host/tty/TtyDriver.h"
#include "host/tty/TtyLoop.h"

#include <memory>
#include <string>

namespace host::tty {

namespace {

// What every peer of this driver is besides its kind: the holder of a
// widget.
class WidgetHolder {
public:
    virtual ~WidgetHolder() = default;
    virtual Widget* Held() = 0;

    static Widget* Of(const BView* view)
    {
        auto* holder = view && view->Peer() ? dynamic_cast<WidgetHolder*>(view->Peer()) : nullptr;
        return holder ? holder->Held() : nullptr;
    }
};

// A peer of kind P whose view a widget of kind W draws.
template<class P, class W>
class TtyPeer : public P, public WidgetHolder {
public:
    TtyPeer() { fWidget.SetPeer(this); }
    Widget* Held() override { return &fWidget; }

    void Place(int x, int y, int w, int h) override
    {
        NativeLock lock;
        fWidget.Place(x, y, w, h);
    }
    void SetHidden(bool hidden) override
    {
        NativeLock lock;
        fWidget.SetHidden(hidden);
    }
    // One size of text in a terminal.
    void FontChanged(float) override {}
    void Redraw() override
    {
        NativeLock lock;
        fWidget.Changed();
    }
    void Focus(bool focus) override
    {
        NativeLock lock;
        fWidget.Focus(focus);
    }
    void SetToolTip(const char* tip) override
    {
        NativeLock lock;
        fWidget.SetToolTip(tip);
        fWidget.Changed();
    }
    bool HasFocus() const override
    {
        NativeLock lock;
        return fWidget.HasFocus();
    }

protected:
    W fWidget;
};

// A control's peer: the same, with its state.
template<class P, class W>
class TtyControlPeer : public TtyPeer<P, W> {
public:
    void SetEnabled(bool enabled) override
    {
        NativeLock lock;
        this->fWidget.SetEnabled(enabled);
    }
    void SetNavigable(bool navigable) override
    {
        NativeLock lock;
        this->fWidget.SetNavigable(navigable);
    }
    void SetLabel(const char* label) override
    {
        NativeLock lock;
        this->fWidget.SetLabel(label);
    }
};

class PlainPeer : public TtyPeer<ViewPeer, GroupWidget> {};

class ButtonPeer : public TtyControlPeer<ControlPeer, ButtonWidget> {};

class CheckBoxPeer : public TtyControlPeer<ControlPeer, CheckWidget> {
public:
    void SetValue(int32 value) override
    {
        NativeLock lock;
        fWidget.SetValue(value != 0);
    }
};

class RadioButtonPeer : public TtyControlPeer<ControlPeer, RadioWidget> {
public:
    void SetValue(int32 value) override
    {
        NativeLock lock;
        fWidget.SetValue(value != 0);
    }
};

// The peer of a text field, or of a kind of field (P) that is one.
template<class P>
class FieldPeer : public TtyControlPeer<P, FieldWidget> {
public:
    void SetText(const char* text) override
    {
        NativeLock lock;
        this->fWidget.SetText(text);
    }
    const char* Text() const override
    {
        NativeLock lock;
        fCopy = this->fWidget.Text();
        return fCopy.c_str();
    }
    void SetDivider(float divider) override
    {
        NativeLock lock;
        this->fWidget.SetDivider(divider);
    }
    float Divider() const override
    {
        NativeLock lock;
        return this->fWidget.Divider();
    }
    void HideTyping(bool hide) override
    {
        NativeLock lock;
        this->fWidget.HideTyping(hide);
    }
    void SetChooser(const FieldChooser& chooser) override
    {
        NativeLock lock;
        this->fWidget.SetChooser(chooser);
    }

private:
    mutable std::string fCopy;
};

class TextControlPeerImpl : public FieldPeer<TextControlPeer> {};

class DecimalSpinnerPeerImpl : public FieldPeer<DecimalSpinnerPeer> {
public:
    void SetRange(const NumberRange& range) override
    {
        NativeLock lock;
        fWidget.TakeNumbers(range);
    }
    void SetNumber(double value) override
    {
        NativeLock lock;
        fWidget.SetNumber(value);
    }
    double Number() override
    {
        NativeLock lock;
        return fWidget.Number();
    }
};

class SliderPeerImpl : public TtyControlPeer<SliderPeer, SliderWidget> {
public:
    void SetValue(int32 value) override
    {
        NativeLock lock;
        fWidget.SetValue(value);
    }
    void SetLimits(int32 minValue, int32 maxValue) override
    {
        NativeLock lock;
        fWidget.SetLimits(minValue, maxValue);
    }
    // A bar of cells has no room for marks, and keys report at once.
    void SetHashMarks(int, int32) override {}
    void SetSnoozeAmount(int32) override {}
};

class StringViewPeerImpl : public TtyPeer<StringViewPeer, LabelWidget> {
public:
    void SetText(const char* text) override
    {
        NativeLock lock;
        fWidget.SetLabel(text);
    }
    void SetAlignment(int alignment) override
    {
        NativeLock lock;
        fWidget.SetAlignment(alignment == B_ALIGN_RIGHT ? Align::Right
                : alignment == B_ALIGN_CENTER           ? Align::Centre
                                                        : Align::Left);
    }
};

class BoxPeerImpl : public TtyPeer<BoxPeer, BoxWidget> {
public:
    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fWidget.SetLabel(label);
    }
    // The terminal draws no border: it would take rows and columns.
    void SetBorder(int) override {}
};

class MenuBarPeerImpl : public TtyPeer<MenuBarPeer, MenuWidget> {
public:
    void SetEntries(std::vector<MenuEntry> entries) override
    {
        NativeLock lock;
        fWidget.SetEntries(std::move(entries));
    }
    void InsertEntry(const std::vector<int32>& path, int32 index, MenuEntry entry) override
    {
        NativeLock lock;
        fWidget.InsertEntry(path, index, std::move(entry));
    }
};

// The window's form, shared with the steps queued for the loop's thread,
// which find it gone when the peer went first.
struct FormHolder {
    Form* form = nullptr;
};

class TtyWindowPeer : public WindowPeer {
public:
    explicit TtyWindowPeer(BWindow* window) : fHolder(std::make_shared<FormHolder>())
    {
        NativeLock lock;
        fHolder->form = new Form(window);
    }

    ~TtyWindowPeer() override
    {
        NativeLock lock;
        hideForm(fHolder->form);
        delete fHolder->form;
        fHolder->form = nullptr;
    }

    Form* TheForm() const { return fHolder->form; }

    void SetTitle(const char* title) override
    {
        NativeLock lock;
        fHolder->form->SetTitle(title ? title : "");
    }
    // The form takes the whole screen wherever the window is.
    void SetGeometry(float, float, float, float) override {}
    void Show() override
    {
        std::shared_ptr<FormHolder> holder = fHolder;
        runOnLoopThread([holder] {
            if (holder->form)
                showForm(holder->form);
        });
    }
    void Hide() override
    {
        std::shared_ptr<FormHolder> holder = fHolder;
        runOnLoopThread([holder] {
            if (holder->form)
                hideForm(holder->form);
        });
    }
    void Activate() override {}
    void SetDefaultButton(ViewPeer* button) override
    {
        NativeLock lock;
        auto* holder = dynamic_cast<WidgetHolder*>(button);
        fHolder->form->SetDefaultButton(holder ? holder->Held() : nullptr);
    }

private:
    std::shared_ptr<FormHolder> fHolder;
};

template<class Peer>
Peer* make()
{
    NativeLock lock;
    return new Peer;
}

// The widget that the widgets of view's children join: the view's own when
// it takes children, else the nearest above, else its window's form.
Widget* groupOf(const BView* view)
{
    Widget* widget = WidgetHolder::Of(view);
    if (widget && widget->TakesChildren())
        return widget;
    if (const BView* parent = view->Parent())
        return groupOf(parent);
    if (BWindow* window = view->Window()) {
        auto* peer = dynamic_cast<TtyWindowPeer*>(window->Peer());
        return peer ? peer->TheForm()->Content() : nullptr;
    }
    return nullptr;
}

void joinWidgets(const BView* view, Widget* group, Widget* before)
{
    if (Widget* widget = WidgetHolder::Of(view)) {
        widget->Join(group, before);
        // Children of a widget that takes them are inside it already.
        if (widget->TakesChildren())
            return;
    }
    for (int32 i = 0; i < view->CountChildren(); i++)
        joinWidgets(view->ChildAt(i), group, before);
}

void leaveWidgets(const BView* view)
{
    if (Widget* widget = WidgetHolder::Of(view)) {
        widget->Leave();
        if (widget->TakesChildren())
            return;
    }
    for (int32 i = 0; i < view->CountChildren(); i++)
        leaveWidgets(view->ChildAt(i));
}

Widget* firstWidget(const BView* view)
{
    if (Widget* widget = WidgetHolder::Of(view))
        return widget;
    for (int32 i = 0; i < view->CountChildren(); i++) {
        if (Widget* widget = firstWidget(view->ChildAt(i)))
            return widget;
    }
    return nullptr;
}

} // namespace

WindowPeer* TtyDriver::MakeWindowPeer(BWindow* window)
{
    return new TtyWindowPeer(window);
}

ViewPeer* TtyDriver::MakePlainViewPeer()
{
    return make<PlainPeer>();
}

ControlPeer* TtyDriver::MakeButtonPeer()
{
    return make<ButtonPeer>();
}

ControlPeer* TtyDriver::MakeCheckBoxPeer()
{
    return make<CheckBoxPeer>();
}

ControlPeer* TtyDriver::MakeRadioButtonPeer()
{
    return make<RadioButtonPeer>();
}

DecimalSpinnerPeer* TtyDriver::MakeDecimalSpinnerPeer()
{
    return make<DecimalSpinnerPeerImpl>();
}

TextControlPeer* TtyDriver::MakeTextControlPeer()
{
    return make<TextControlPeerImpl>();
}

SliderPeer* TtyDriver::MakeSliderPeer()
{
    return make<SliderPeerImpl>();
}

StringViewPeer* TtyDriver::MakeStringViewPeer()
{
    return make<StringViewPeerImpl>();
}

BoxPeer* TtyDriver::MakeBoxPeer()
{
    return make<BoxPeerImpl>();
}

MenuBarPeer* TtyDriver::MakeMenuBarPeer()
{
    return make<MenuBarPeerImpl>();
}

void TtyDriver::ViewAdded(BView* parent, BView* child, BView* before)
{
    if (Widget* group = groupOf(parent))
        joinWidgets(child, group, before ? firstWidget(before) : nullptr);
}

void TtyDriver::ViewRemoved(BView* child)
{
    leaveWidgets(child);
}

} // namespace host::tty

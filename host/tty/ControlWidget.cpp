#include "host/tty/ControlWidget.h"

#include "host/interface/Control.h"
#include "host/interface/Window.h"

namespace host::tty {

void ControlWidget::InvokeControl()
{
    BView* view = View();
    if (!view)
        return;
    host::runInView(view, [view] { static_cast<BControl*>(view)->Invoke(); });
}

void ControlWidget::Send(int32 value, void (*give)(BView* view, int32 value))
{
    BView* view = View();
    if (!view)
        return;
    fSent = value;
    fOutstanding++;
    // The work runs only while the view (and so this widget) still exists,
    // with the native lock held.
    host::runInView(view, [this, view, value, give] {
        give(view, value);
        fOutstanding--;
    });
}

} // namespace host::tty

// The widget of a control (a button, a check box, a text field, a slider):
// it shows, takes the focus, and reports what the user did to its control
// in the window's thread, as the X driver does.
#pragma once

#include "host/support/SupportDefs.h"
#include "host/tty/LabelledWidget.h"

namespace host::tty {

class ControlWidget : public LabelledWidget {
public:
    bool Shows() const override { return true; }
    bool TakesFocus() const override { return true; }

protected:
    // Invokes the control.
    void InvokeControl();
    // Sends a value the user chose to the control, where give hands it
    // over (and invokes the control). Values that come faster than the
    // control answers count from the last one sent: Latest is that one
    // while the control has not taken them all, else shown.
    void Send(int32 value, void (*give)(BView* view, int32 value));
    int32 Latest(int32 shown) const { return fOutstanding > 0 ? fSent : shown; }

private:
    int32 fSent = 0;      // the last value sent to the control
    int fOutstanding = 0; // values sent that the control has not yet taken
};

} // namespace host::tty

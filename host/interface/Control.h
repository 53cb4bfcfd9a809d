// A view with a label and an int32 value that sends its message when the
// user invokes it. The message goes to the control's window unless a target
// is set.
#pragma once

#include "host/app/Invoker.h"
#include "host/interface/View.h"

#include <string>

class BControl : public BView, public BInvoker {
public:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode, uint32 flags);
    ~BControl() override;

    virtual void SetLabel(const char* label);  // copies; null is no label
    const char* Label() const;                 // null when there is none

    virtual void SetValue(int32 value);
    int32 Value() const;

    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;

    void MessageReceived(BMessage* message) override;

protected:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode, uint32 flags, host::ViewPeer* peer);
    BLooper* DefaultLooper() const override;

    // Stores the value without telling the native peer; for host controls
    // whose peer already shows it.
    void SetValueNoUpdate(int32 value) { fValue = value; }

private:
    std::string fLabel;
    bool fHasLabel;
    int32 fValue;
    bool fEnabled;
};

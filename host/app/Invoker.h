// Something that sends a message of its own when invoked: a control, a menu
// item. The invoker owns its message.
#pragma once

#include "host/support/SupportDefs.h"

class BMessage;
class BHandler;
class BLooper;

class BInvoker {
public:
    BInvoker();
    explicit BInvoker(BMessage* message); // takes the message
    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;
    virtual ~BInvoker();

    virtual status_t SetMessage(BMessage* message); // deletes the old one
    BMessage* Message() const { return fMessage; }
    uint32 Command() const; // 0 without a message

    // Where the message goes; null (the default) means the invoker's window.
    virtual status_t SetTarget(BHandler* target);
    BHandler* Target() const { return fTarget; }

    // Posts a copy of message, or of the invoker's own message when null.
    virtual status_t Invoke(BMessage* message = nullptr);

protected:
    // The looper that receives the message when no target is set.
    virtual BLooper* DefaultLooper() const { return nullptr; }

private:
    BMessage* fMessage;
    BHandler* fTarget;
};

// Something that handles messages in a looper's thread.
#pragma once

#include "host/support/SupportDefs.h"

#include <string>

class BLooper;
class BMessage;

class BHandler {
public:
    explicit BHandler(const char* name = nullptr);
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;
    virtual ~BHandler();

    // The default handling of a message nobody claimed: it is dropped.
    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const { return fLooper; }
    const char* Name() const; // null when unnamed
    void SetName(const char* name);

protected:
    friend class BLooper;
    void SetLooper(BLooper* looper) { fLooper = looper; }

private:
    std::string fName;
    bool fHasName;
    BLooper* fLooper;
};

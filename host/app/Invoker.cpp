/*
 * Holds a message and sends it on demand to the looper of the target handler, or to DefaultLooper
 * when no target is set. Invoke reports B_BAD_VALUE when there is neither a message nor a looper
 * to post to, else whatever PostMessage returns.
 */
#include "host/app/Invoker.h"

#include "host/app/Handler.h"
#include "host/app/Looper.h"
#include "host/app/Message.h"

BInvoker::BInvoker() : fMessage(nullptr), fTarget(nullptr)
{
}

BInvoker::BInvoker(BMessage* message) : fMessage(message), fTarget(nullptr)
{
}

BInvoker::~BInvoker()
{
    delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
    // Setting the message already held must not delete it, or fMessage would point to freed
    // memory.
    if (message != fMessage) {
        delete fMessage;
        fMessage = message;
    }
    return B_OK;
}

uint32 BInvoker::Command() const
{
    return fMessage ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(BHandler* target)
{
    fTarget = target;
    return B_OK;
}

status_t BInvoker::Invoke(BMessage* message)
{
    BMessage* toSend = message ? message : fMessage;
    if (!toSend)
        return B_BAD_VALUE;
    // PostMessage copies, so the invoker keeps its own message.
    if (fTarget) {
        BLooper* looper = fTarget->Looper();
        if (!looper)
            return B_BAD_VALUE;
        return looper->PostMessage(toSend, fTarget);
    }
    BLooper* looper = DefaultLooper();
    if (!looper)
        return B_BAD_VALUE;
    return looper->PostMessage(toSend);
}

/*
 * Base behaviour of a message handler that may have a name.
 */
#include "host/app/Handler.h"

BHandler::BHandler(const char* name)
    : fName(name ? name : ""),
      fHasName(name != nullptr),
      fLooper(nullptr)
{
}

BHandler::~BHandler() = default;

void BHandler::MessageReceived(BMessage*)
{
}

const char* BHandler::Name() const
{
    // An empty name gives "", not null; the pointer is good only until the next SetName.
    return fHasName ? fName.c_str() : nullptr;
}

void BHandler::SetName(const char* name)
{
    fName = name ? name : "";
    fHasName = name != nullptr;
}

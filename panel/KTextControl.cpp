#include "panel/KTextControl.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/storage/Entry.h"
#include "host/storage/Path.h"

KTextControl::KTextControl(BRect frame, const char* name, const char* label,
    const char* text, BMessage* message, uint32 resizingMode, uint32 flags)
    : BTextControl(frame, name, label, text, message, resizingMode, flags)
{
}

KTextControl::~KTextControl() = default;

void KTextControl::MessageReceived(BMessage* message)
{
    if (message->WasDropped() && message->what == B_SIMPLE_DATA) {
        // A drop without a usable reference leaves the path without text,
        // and so empties the field: the user sees that the drop was taken.
        entry_ref ref;
        message->FindRef("refs", 0, &ref);
        BPath path(&ref);
        SetText(path.Path());
        return;
    }
    BTextControl::MessageReceived(message);
}

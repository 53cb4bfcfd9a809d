#include "panel/KTextControl.h"

#include "host/app/AppDefs.h"
#include "host/app/Message.h"
#include "host/storage/Entry.h"
#include "host/storage/Path.h"
#include "host/support/OneLine.h"

#include <cstring>

namespace {

// The path a dropped message puts into the field: that of its first
// reference, when the reference leads to a path that can stand on one line
// of the answers. A name with a line break or another control character
// would cut the field's answer or hide in it, so it is refused.
bool droppedPath(const BMessage* message, BPath* path)
{
    if (!message->WasDropped() || message->what != B_SIMPLE_DATA)
        return false;
    entry_ref ref;
    if (message->FindRef("refs", 0, &ref) != B_OK)
        return false;
    if (path->SetTo(&ref) != B_OK || !path->Path())
        return false;
    return host::isOneLine(path->Path(), strlen(path->Path()));
}

} // namespace

KTextControl::KTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BTextControl(frame, name, label, text, message, resizingMode, flags)
{
}

KTextControl::~KTextControl() = default;

bool KTextControl::AcceptsDrop(const BMessage* message)
{
    BPath path;
    return droppedPath(message, &path);
}

void KTextControl::MessageReceived(BMessage* message)
{
    if (message->WasDropped() && message->what == B_SIMPLE_DATA) {
        // A drop that gives no path leaves the user's text alone; the host
        // has told the source that it was refused.
        BPath path;
        if (droppedPath(message, &path))
            SetText(path.Path());
        return;
    }
    BTextControl::MessageReceived(message);
}

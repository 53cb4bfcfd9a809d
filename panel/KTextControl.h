// The panel's text field: the host's labelled one-line field, except that a
// file dropped onto it replaces the whole text with the file's full path.
// With several files the first one counts. A drop that gives no path (no
// local file, a file in a folder that does not exist) or one that holds a
// line break or another control character is refused: the field keeps its
// text and the source hears that the drop was not taken.
// Everything else, dropped text included, is the host field's.
#pragma once

#include "host/interface/TextControl.h"

class BMessage;

class KTextControl : public BTextControl {
public:
    KTextControl(BRect frame, const char* name, const char* label, const char* text,
        BMessage* message, uint32 resizingMode, uint32 flags);
    ~KTextControl() override;

    bool AcceptsDrop(const BMessage* message) override;
    void MessageReceived(BMessage* message) override;
};

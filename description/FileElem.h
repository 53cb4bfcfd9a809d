// A text field for a path, with a button that opens a file chooser: to
// open a file (the default), to save one, or to choose a folder.
#pragma once

#include "description/TextCtrlElem.h"

enum FileMode {
    FILE_OPEN = 0,
    FILE_SAVE = 1,
    FILE_FOLDER = 2,
};

class FileElem : public TextCtrlElem {
public:
    explicit FileElem(Element* parent);

    // "mode" takes open, save or folder (any other word changes nothing),
    // "filter" the chooser's patterns; otherwise a text field's keys.
    bool AddPair(const unsigned char* key, const unsigned char* value) override;

    int32 mode;         // a FileMode
    const char* filter; // blank-separated shell patterns; null: every file
};

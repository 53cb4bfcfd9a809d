/*
 * Takes a file field's own two keys, mode and filter, and hands the rest to the text field's
 * AddPair, which in turn passes what it does not know to Element.
 */
#include "description/FileElem.h"

#include "description/Keys.h"

#include <cstring>

FileElem::FileElem(Element* parent)
    : TextCtrlElem(ELEM_FILE, parent),
      mode(FILE_OPEN),
      filter(nullptr)
{
}

bool FileElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    switch (getKey(key)) {
        case KEY_MODE:
            if (strcmp(text, "open") == 0)
                mode = FILE_OPEN;
            else if (strcmp(text, "save") == 0)
                mode = FILE_SAVE;
            else if (strcmp(text, "folder") == 0)
                mode = FILE_FOLDER;
            return true;
        case KEY_FILTER:
            // Only the pointer is kept, so the value's bytes must outlive this element.
            filter = text;
            return true;
        default:
            return TextCtrlElem::AddPair(key, value);
    }
}

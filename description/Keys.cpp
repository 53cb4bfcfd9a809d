#include "description/Keys.h"

#include <cstring>

const char* const Keys[KEY_COUNT + 1] = {
    "panel",
    "title",
    "cancel",
    "done",
    "width",
    "height",
    "pos",
    "label",
    "init",
    "div",
    "min",
    "max",
    "items",
    "textcontrol",
    "menu",
    "button",
    "checkbox",
    "slider",
    nullptr,
};

int getKey(const unsigned char* word)
{
    int code = 0;
    while (Keys[code] != nullptr && strcmp(Keys[code], reinterpret_cast<const char*>(word)) != 0)
        code++;
    return code;
}

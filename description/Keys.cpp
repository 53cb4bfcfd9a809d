#include "description/Keys.h"

#include <cstring>

const char* const Keys[KEY_COUNT + 1] = {
#define KNOBWORK_KEY_WORD(code, word) word,
    KNOBWORK_KEYWORDS(KNOBWORK_KEY_WORD)
#undef KNOBWORK_KEY_WORD
        nullptr,
};

int getKey(const unsigned char* word)
{
    int code = 0;
    while (Keys[code] != nullptr && strcmp(Keys[code], reinterpret_cast<const char*>(word)) != 0)
        code++;
    return code;
}

#include "description/Keys.h"

#include <cstring>

const char* const Keys[KEY_COUNT + 1] = {
#define KNOBWORK_KEY_WORD(code, word) word,
    KNOBWORK_KEYWORDS(KNOBWORK_KEY_WORD)
#undef KNOBWORK_KEY_WORD
        nullptr,
};

namespace {

// The keywords by their first byte, in code order, each list ended by
// KEY_COUNT: a word is compared with the two or three keywords that start
// as it does, not with the whole list.
struct FirstBytes {
    signed char codes[256][KEY_COUNT + 1];

    FirstBytes()
    {
        int filled[256] = {};
        for (int code = 0; code < KEY_COUNT; code++) {
            unsigned char first = static_cast<unsigned char>(Keys[code][0]);
            codes[first][filled[first]++] = static_cast<signed char>(code);
        }
        for (int first = 0; first < 256; first++)
            codes[first][filled[first]] = KEY_COUNT;
    }
};

} // namespace

int getKey(const unsigned char* word)
{
    static const FirstBytes byFirst;
    const signed char* code = byFirst.codes[word[0]];
    for (; *code != KEY_COUNT; code++) {
        if (strcmp(Keys[int(*code)] + 1, reinterpret_cast<const char*>(word) + 1) == 0)
            return *code;
    }
    return KEY_COUNT;
}

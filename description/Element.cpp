/*
 * Reads the keys that controls have in common and turns their scalar texts into fields. AddPair
 * picks the field by keyword and hands a position to getPos, which splits it into words and fills
 * the placement and offsets. Its false result means that nothing took the key. Texts are stored as
 * pointers, so they must outlive the element.
 */
#include "description/Element.h"

#include "description/Arena.h"
#include "description/Conversions.h"
#include "description/Keys.h"
#include "description/Warnings.h"

#include <cstring>

Element::Element(ElemType type, Element* parent)
    : parent(parent),
      type(type),
      state(0),
      savedState(0),
      placement(PLACE_NONE),
      offsetX(0),
      offsetY(0),
      width(0),
      height(0),
      label(nullptr),
      tip(nullptr),
      name(nullptr),
      control(nullptr)
{
}

void* Element::operator new(size_t size)
{
    return Arena::Directive().Take(size);
}

bool Element::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    switch (getKey(key)) {
        case KEY_WIDTH:
            width = integerValue(text);
            return true;
        case KEY_HEIGHT:
            height = integerValue(text);
            return true;
        case KEY_POS:
            // The result is dropped, so a pos without words still counts as taken.
            getPos(text);
            return true;
        case KEY_LABEL:
            label = text;
            return true;
        case KEY_TIP:
            tip = text;
            return true;
        case KEY_NAME:
            // A bad name also clears one set by an earlier pair.
            name = isNameWord(text) ? text : nullptr;
            if (name == nullptr)
                warn("name %s is not a word of letters, digits and _; ignored",
                    quoted(text).c_str());
            return true;
        default:
            return false;
    }
}

Element* Element::AddKey(const unsigned char*)
{
    return nullptr;
}

bool Element::getPos(const char* value)
{
    char buffer[kPosBufferSize];
    char* words[kMaxPosWords];
    int count = splitPosWords(value, buffer, words);
    if (count == 0)
        return false;

    // "top" and "left" are keywords only right after "right" and "below".
    int numbers = 0;
    // With neither keyword, placement keeps its value and numbers stays 0, the index of the first
    // offset word.
    if (strcmp(words[0], "right") == 0) {
        bool top = count > 1 && strcmp(words[1], "top") == 0;
        placement = top ? PLACE_RIGHT_AT_TOP : PLACE_RIGHT;
        numbers = top ? 2 : 1;
    } else if (strcmp(words[0], "below") == 0) {
        bool left = count > 1 && strcmp(words[1], "left") == 0;
        placement = left ? PLACE_BELOW_AT_LEFT : PLACE_BELOW;
        numbers = left ? 2 : 1;
    }
    // For "right top 10 5", count is 4 and numbers is 2, so the offsets are 10 and 5.
    if (numbers < count)
        convertOffset(words[numbers], offsetX);
    if (numbers + 1 < count)
        convertOffset(words[numbers + 1], offsetY);
    for (int i = numbers + 2; i < count; i++)
        warn("pos %s: %s means nothing there; ignored", quoted(value).c_str(),
            quoted(words[i]).c_str());
    return true;
}

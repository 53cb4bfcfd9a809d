/*
 * Turns the text of directive values into numbers, truth words and placement words. Integers are
 * read in two ways: convertWord takes a leading number and ignores what follows it, while
 * wholeNumber accepts nothing but spaces around it. integerValue and convertOffset keep the
 * lenient result and use the strict reading only to decide whether to warn. Integers outside int32
 * are clamped by saturate.
 */
#include "description/Conversions.h"

#include "description/Warnings.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

int32 saturate(long long value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int32(value);
}

} // namespace

int32 integerValue(const char* text)
{
    // strtoll reads what atoi reads and saturates instead of overflowing.
    int32 value = saturate(strtoll(text, nullptr, 10));
    // whole is thrown away, since only the answer matters: "12px" gives 12 with a warning, "abc"
    // gives 0 with one, and " 7 " gives 7 without.
    int32 whole = 0;
    if (!wholeNumber(text, whole))
        warn("%s is not a whole number; read as %d", quoted(text).c_str(), int(value));
    return value;
}

float realValue(const char* text)
{
    char* end = nullptr;
    double value = strtod(text, &end);
    while (end != nullptr && *end == ' ')
        end++;
    if (end == text || *end != '\0')
        warn("%s is not a number; read as %g", quoted(text).c_str(), value);
    // A double beyond the float range has no float value to convert to.
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return float(value);
}

bool convertWord(const char* word, int32& value)
{
    char* end = nullptr;
    long long converted = strtoll(word, &end, 10);
    if (end == word)
        return false;
    value = saturate(converted);
    return true;
}

bool wholeNumber(const char* text, int32& value)
{
    const char* start = text;
    while (*start == ' ')
        start++;
    // strtoll would also skip tabs and newlines before a number, so the first digit is checked
    // here: only spaces may lead, and a sign needs a digit right after it.
    const char* digits = (*start == '+' || *start == '-') ? start + 1 : start;
    if (*digits < '0' || *digits > '9')
        return false;
    char* end = nullptr;
    long long converted = strtoll(start, &end, 10);
    while (*end == ' ')
        end++;
    if (*end != '\0')
        return false;
    value = saturate(converted);
    return true;
}

namespace {

// ASCII letters only are folded, whatever the locale says of others.
bool isOneOf(const char* text, std::initializer_list<const char*> words)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    for (const char* word : words)
        if (folded == word)
            return true;
    return false;
}

} // namespace

bool isTrueWord(const char* text)
{
    return isOneOf(text, {"on", "true", "yes", "y"});
}

bool isFalseWord(const char* text)
{
    return isOneOf(text, {"off", "false", "no", "n"});
}

bool isNameWord(const char* text)
{
    if (*text == '\0')
        return false;
    for (const char* c = text; *c != '\0'; c++)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')
                || *c == '_'))
            return false;
    return true;
}

// A word with no leading number returns false and leaves value as it was; "10px" still converts,
// to 10, with a warning.
bool convertOffset(const char* word, int32& value)
{
    int32 whole = 0;
    bool converted = convertWord(word, value);
    if (!converted)
        warn("%s is neither a placement word there nor a number; ignored", quoted(word).c_str());
    else if (!wholeNumber(word, whole))
        warn("%s is not a whole number; read as %d", quoted(word).c_str(), int(value));
    return converted;
}

int32 saturatedDifference(int32 a, int32 b)
{
    // Widening a first keeps the subtraction from overflowing: INT32_MIN minus 1 stays INT32_MIN.
    return saturate((long long)a - b);
}

int32 midpoint(int32 a, int32 b)
{
    // Half of the 64-bit sum always fits int32. The division rounds toward zero, so 1 and 2 give
    // 1, and -1 and -2 give -1.
    return int32(((long long)a + b) / 2);
}

int splitPosWords(const char* value, char (&buffer)[kPosBufferSize], char* (&words)[kMaxPosWords])
{
    // strtok_r writes into the text it splits, so it works on a copy in the caller's buffer. The
    // words point into that buffer and last only as long as it does. Text that doesn't fit is cut,
    // and words beyond kMaxPosWords are dropped, both without a warning.
    strncpy(buffer, value, kPosBufferSize - 1);
    buffer[kPosBufferSize - 1] = '\0';
    int count = 0;
    char* rest = nullptr;
    for (char* word = strtok_r(buffer, " ", &rest); word != nullptr && count < kMaxPosWords;
         word = strtok_r(nullptr, " ", &rest))
        words[count++] = word;
    return count;
}

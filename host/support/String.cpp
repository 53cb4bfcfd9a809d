/*
 * Wraps a std::string for callers that use C strings and int32 lengths. Null text counts as empty,
 * and a length of zero or less brings in nothing. Append and SetTo with a length copy exactly that
 * many bytes, NULs included, while the constructor with a maximum stops at the first NUL. The
 * appending calls return the string itself, so they can be chained.
 */
#include "host/support/String.h"

#include <cstdio>
#include <cstring>

BString::BString() = default;

BString::BString(const char* text)
{
    if (text)
        fData = text;
}

BString::BString(const char* text, int32 maxLength)
{
    if (text && maxLength > 0)
        fData.assign(text, strnlen(text, size_t(maxLength)));
}

BString::BString(const BString& other) = default;
BString& BString::operator=(const BString& other) = default;
BString::~BString() = default;

BString& BString::operator=(const char* text)
{
    if (text)
        fData = text;
    else
        fData.clear();
    return *this;
}

const char* BString::String() const
{
    // The pointer holds only until the string is next changed or destroyed.
    return fData.c_str();
}

int32 BString::Length() const
{
    return int32(fData.size());
}

size_t BString::Size() const
{
    return fData.size();
}

BString& BString::Append(const char* data, int32 length)
{
    if (data && length > 0)
        fData.append(data, size_t(length));
    return *this;
}

BString& BString::Append(const char* text)
{
    if (text)
        fData.append(text);
    return *this;
}

BString& BString::Append(const BString& other)
{
    fData.append(other.fData);
    return *this;
}

BString& BString::operator<<(const char* text)
{
    return Append(text);
}

BString& BString::operator<<(const BString& other)
{
    return Append(other);
}

BString& BString::operator<<(char c)
{
    fData.push_back(c);
    return *this;
}

BString& BString::operator<<(int32 value)
{
    // The longest value, -2147483648, takes 11 characters and the final NUL.
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%d", int(value));
    return Append(buffer);
}

BString& BString::operator<<(float value)
{
    // 2.5 becomes "2.50". The largest float has 39 digits before the point, so 64 bytes are
    // enough.
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.2f", double(value));
    return Append(buffer);
}

BString& BString::SetTo(const char* data, int32 length)
{
    // The data may lie inside this string: copy it before replacing.
    std::string copy;
    if (data && length > 0)
        copy.assign(data, size_t(length));
    fData.swap(copy);
    return *this;
}

void BString::Truncate(int32 newLength)
{
    // Only shortens: 2 cuts "hello" to "he", while a negative length or one past the end changes
    // nothing.
    if (newLength >= 0 && size_t(newLength) < fData.size())
        fData.resize(size_t(newLength));
}

bool BString::operator==(const BString& other) const
{
    return fData == other.fData;
}

bool BString::operator==(const char* text) const
{
    return fData == (text ? text : "");
}

// A growable byte string. It may hold NUL bytes: Length() counts bytes, and
// String() always ends with an extra NUL after them.
#pragma once

#include "host/support/SupportDefs.h"

#include <string>

class BString {
public:
    BString();
    BString(const char* text); // null is the empty string
    BString(const char* text, int32 maxLength);
    BString(const BString& other);
    BString& operator=(const BString& other);
    BString& operator=(const char* text);
    ~BString();

    const char* String() const; // never null
    int32 Length() const;       // in bytes
    size_t Size() const;        // in bytes, also past what an int32 holds

    // Copies exactly length bytes of data, NUL bytes included.
    BString& Append(const char* data, int32 length);
    BString& Append(const char* text); // up to the first NUL
    BString& Append(const BString& other);

    BString& operator<<(const char* text);
    BString& operator<<(const BString& other);
    BString& operator<<(char c);
    BString& operator<<(int32 value);
    BString& operator<<(float value);

    BString& SetTo(const char* data, int32 length);
    void Truncate(int32 newLength);

    bool operator==(const BString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const BString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    std::string fData;
};

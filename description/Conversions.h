// The conversions of element values. The number conversions agree with
// atoi, atof and strtol wherever those are defined, and are defined
// everywhere: an integer beyond the int32 range saturates to its nearest
// bound, and a real beyond the float range becomes an infinity of its sign.
#pragma once

#include "host/support/SupportDefs.h"

// Optional leading white space and sign, then decimal digits up to the
// first other character; 0 when there is no digit. A text that is not one
// whole number is warned of.
int32 integerValue(const char* text);

// The decimal or hexadecimal real at the start of text, as atof reads it;
// 0 when there is none. A text with more than the number is warned of.
float realValue(const char* text);

// Like strtol in base 10, saturated to int32: true and the number in value
// when at least one character was converted, else false and value untouched.
bool convertWord(const char* word, int32& value);

// convertWord for a word of a placement or a position, which warns of a
// word that is not wholly a number (it means nothing, or only its start).
bool convertOffset(const char* word, int32& value);

// True when the whole text is one decimal integer (optional blanks around
// it, an optional sign), and the number in value, saturated to int32; else
// false and value untouched.
bool wholeNumber(const char* text, int32& value);

// YAML's words for true ("on", "true", "yes", "y") and for false ("off",
// "false", "no", "n"), in any case of ASCII letters.
bool isTrueWord(const char* text);
bool isFalseWord(const char* text);

// A word of ASCII letters, digits and "_", at least one of them.
bool isNameWord(const char* text);

// a - b and the midpoint of a and b, without overflow: the difference
// saturates, the midpoint is truncated toward zero.
int32 saturatedDifference(int32 a, int32 b);
int32 midpoint(int32 a, int32 b);

// The words of a placement value: the value is copied into buffer (at most
// its first 127 characters, always terminated) and split at blanks only;
// runs of blanks count as one, tabs are part of a word. At most the first
// four words are kept in words; the result is how many were kept.
enum { kPosBufferSize = 128, kMaxPosWords = 4 };
int splitPosWords(const char* value, char (&buffer)[kPosBufferSize], char* (&words)[kMaxPosWords]);

// Message codes of the application kit. A four-character code is a 32-bit
// value whose bytes, from the most significant, are its four characters.
#pragma once

#include "host/support/SupportDefs.h"

constexpr uint32 fourCC(const char (&c)[5])
{
    return (uint32(uint8(c[0])) << 24) | (uint32(uint8(c[1])) << 16) | (uint32(uint8(c[2])) << 8)
        | uint32(uint8(c[3]));
}

enum : uint32 {
    B_QUIT_REQUESTED = fourCC("_QRQ"),
    B_SIMPLE_DATA = fourCC("DATA"),
};

// Field types of BMessage.
enum : uint32 {
    B_POINTER_TYPE = fourCC("PNTR"),
    B_REF_TYPE = fourCC("RREF"),
    B_INT32_TYPE = fourCC("LONG"),
    B_FLOAT_TYPE = fourCC("FLOT"),
    B_BOOL_TYPE = fourCC("BOOL"),
    B_STRING_TYPE = fourCC("CSTR"),
    B_POINT_TYPE = fourCC("BPNT"),
};

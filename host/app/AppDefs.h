// Message codes of the application kit. A four-character code is a 32-bit
// value whose bytes, from the most significant, are its four characters.
#pragma once

#include "host/support/SupportDefs.h"

constexpr uint32 fourCC(const char (&c)[5])
{
    return (uint32(uint8(c[0])) << 24) | (uint32(uint8(c[1])) << 16)
        | (uint32(uint8(c[2])) << 8) | uint32(uint8(c[3]));
}

enum : uint32 {
    B_QUIT_REQUESTED = 0x5F515251,  // '_QRQ'
    B_SIMPLE_DATA = 0x44415441,     // 'DATA'
    B_MOUSE_DOWN = 0x5F4D444E,      // '_MDN'
};

// Field types of BMessage.
enum : uint32 {
    B_POINTER_TYPE = 0x504E5452,    // 'PNTR'
    B_REF_TYPE = 0x52524546,        // 'RREF'
    B_INT32_TYPE = 0x4C4F4E47,      // 'LONG'
    B_FLOAT_TYPE = 0x464C4F54,      // 'FLOT'
    B_BOOL_TYPE = 0x424F4F4C,       // 'BOOL'
    B_STRING_TYPE = 0x43535452,     // 'CSTR'
    B_POINT_TYPE = 0x42504E54,      // 'BPNT'
};

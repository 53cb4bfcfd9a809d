// Sized integer types, the status code and the error values shared by every
// kit of the host layer.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

// Success is B_OK; every failure is a negative value.
typedef int32 status_t;

enum : status_t {
    B_OK = 0,
    B_ERROR = -1,
    B_NO_MEMORY = -2147483647 - 1,
    B_BAD_VALUE = B_NO_MEMORY + 5,
    B_NO_INIT = B_NO_MEMORY + 6,
    B_NAME_NOT_FOUND = B_NO_MEMORY + 11,
    B_BAD_TYPE = B_NO_MEMORY + 13,
    B_BAD_INDEX = B_NO_MEMORY + 14,
    B_PERMISSION_DENIED = B_NO_MEMORY + 0x6002,
    B_ENTRY_NOT_FOUND = B_NO_MEMORY + 0x6003,
    B_IS_A_DIRECTORY = B_NO_MEMORY + 0x6009,
    B_FILE_ERROR = B_NO_MEMORY + 0x6000,
};

// The empty text, for names and labels that are deliberately blank.
extern const char* B_EMPTY_STRING;

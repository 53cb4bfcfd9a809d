// Open modes and limits of the storage kit.
#pragma once

#include "host/support/SupportDefs.h"

enum : uint32 {
    B_READ_ONLY = 0x0000,
    B_WRITE_ONLY = 0x0001,
    B_READ_WRITE = 0x0002,
};

enum { B_PATH_NAME_LENGTH = 1024, B_FILE_NAME_LENGTH = 256 };

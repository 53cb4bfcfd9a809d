// The fuzz targets' checks of the contracts they exercise. A failed check
// is a fault like a crash: it says what failed and aborts, so that the
// fuzzer keeps the input and a replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

inline void fuzzCheck(bool ok, const char* what)
{
    if (ok)
        return;
    // Straight to the descriptor: standard error's stream may be captured.
    dprintf(STDERR_FILENO, "fuzz check failed: %s\n", what);
    abort();
}

/*
 * Swaps the file behind the standard error descriptor around one call, then reads that file from
 * its start.
 */
#include "tests/support/StandardErrorCapture.h"

#include <unistd.h>

#include <cstdio>

namespace testsupport {

std::string captureStandardError(const std::function<void()>& call)
{
    fflush(stderr);
    FILE* capture = tmpfile();
    int savedError = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    call();
    // Must come before the descriptor is put back, or text still buffered would miss the capture.
    fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    close(savedError);

    std::string text;
    rewind(capture);
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), capture)) > 0)
        text.append(buffer, count);
    fclose(capture);
    return text;
}

} // namespace testsupport

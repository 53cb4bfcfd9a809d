// The lines go out in writes of at most PIPE_BUF bytes, each holding whole
// lines where they fit. A pipe takes such a write all at once or not at
// all, so a reader at the other end sees a line either whole or not yet.
#include "host/storage/StandardOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The next write: up to PIPE_BUF bytes, cut after the last line end in
// them unless they are the last bytes or hold no line end at all.
size_t chunkSize(const char* text, size_t done, size_t length)
{
    size_t size = std::min(length - done, size_t(PIPE_BUF));
    if (done + size < length) {
        const void* lineEnd = memrchr(text + done, '\n', size);
        if (lineEnd != nullptr)
            size = size_t(static_cast<const char*>(lineEnd) - (text + done)) + 1;
    }
    return size;
}

// The bytes of the last line that are written but not yet its end.
size_t cutLine(const char* text, size_t done)
{
    const void* lineEnd = memrchr(text, '\n', done);
    if (lineEnd == nullptr)
        return done;
    return done - (size_t(static_cast<const char*>(lineEnd) - text) + 1);
}

// Writes text from done on. Returns 0 or the errno of a failed write.
int writeFrom(const char* text, size_t length, size_t& done)
{
    while (done < length) {
        ssize_t written = write(STDOUT_FILENO, text + done, chunkSize(text, done, length));
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return errno;
        }
        done += size_t(written);
    }
    return 0;
}

// After a failed write to a plain file, a cut line at the file's end is
// taken off again, and the file's offset moved back with it. Only bytes
// this process has just written are taken: the offset must be the end.
void takeBackCutLine(size_t cut)
{
    if (cut == 0)
        return;
    struct stat info;
    if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const off_t end = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (end < 0 || end != info.st_size || uint64_t(end) < cut)
        return;
    const off_t whole = end - off_t(cut);
    if (ftruncate(STDOUT_FILENO, whole) == 0)
        lseek(STDOUT_FILENO, whole, SEEK_SET);
}

} // namespace

int writeLines(const char* text, size_t length)
{
    // What the C library holds for standard output goes first, in order.
    if (fflush(stdout) != 0)
        return errno;
    size_t done = 0;
    int error = writeFrom(text, length, done);
    if (error != 0 && error != EPIPE)
        takeBackCutLine(cutLine(text, done));
    return error;
}

void reserveStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        int placeholder = open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != fd) {
            dup2(placeholder, fd);
            close(placeholder);
        }
    }
}

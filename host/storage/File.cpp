/*
 * Wraps a POSIX descriptor and turns errno into status codes. SetTo closes the former file, opens
 * the new one and stores the outcome; fFd is 0 or more only while fStatus is B_OK. Read and Write
 * both go through transfer, which returns the stored failure when nothing is open.
 */
#include "host/storage/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

status_t errorFor(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return B_ENTRY_NOT_FOUND;
        case EACCES:
        case EPERM:
            return B_PERMISSION_DENIED;
        case EISDIR:
            return B_IS_A_DIRECTORY;
        case ENOMEM:
            return B_NO_MEMORY;
        default:
            return B_FILE_ERROR;
    }
}

} // namespace

BFile::BFile() : fFd(-1), fStatus(B_NO_INIT), fMode(B_READ_ONLY)
{
}

// Delegates first so that fFd is -1 when SetTo calls Unset, which would otherwise close an
// arbitrary descriptor. A failure shows in InitCheck.
BFile::BFile(const char* path, uint32 openMode) : BFile()
{
    SetTo(path, openMode);
}

BFile::~BFile()
{
    Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
    Unset();
    if (!path) {
        fStatus = B_BAD_VALUE;
        return fStatus;
    }
    int flags;
    // The low two bits alone choose the access. No O_CREAT is passed, so a missing file gives
    // B_ENTRY_NOT_FOUND.
    switch (openMode & 0x3) {
        case B_WRITE_ONLY:
            flags = O_WRONLY;
            break;
        case B_READ_WRITE:
            flags = O_RDWR;
            break;
        default:
            flags = O_RDONLY;
            break;
    }
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        fStatus = errorFor(errno);
        return fStatus;
    }
    // A directory opens for reading, but it is not a file. A failed fstat
    // leaves nothing to look at in info.
    struct stat info;
    // Keeps the cause apart from errno, which the close below may overwrite.
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    if (error != 0) {
        close(fd);
        fStatus = errorFor(error);
        return fStatus;
    }
    fFd = fd;
    fMode = openMode & 0x3;
    fStatus = B_OK;
    return fStatus;
}

status_t BFile::InitCheck() const
{
    return fStatus;
}

void BFile::Unset()
{
    if (fFd >= 0)
        close(fFd);
    // Cleared so that a second Unset, as from the destructor, cannot close a number since given to
    // another file.
    fFd = -1;
    fStatus = B_NO_INIT;
}

// One read or write on the open file, resumed when a signal interrupts it.
template<typename Transfer>
ssize_t BFile::transfer(const void* buffer, Transfer call)
{
    if (fFd < 0)
        return fStatus < 0 ? fStatus : B_NO_INIT;
    if (!buffer)
        return B_BAD_VALUE;
    ssize_t count;
    do {
        count = call();
    } while (count < 0 && errno == EINTR);
    // The count may be less than the size asked for, in writes too; the caller must carry on from
    // there.
    return count < 0 ? errorFor(errno) : count;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
    return transfer(buffer, [&] { return read(fFd, buffer, size); });
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
    return transfer(buffer, [&] { return write(fFd, buffer, size); });
}

status_t BFile::GetSize(off_t* size) const
{
    if (fFd < 0)
        return fStatus < 0 ? fStatus : B_NO_INIT;
    if (!size)
        return B_BAD_VALUE;
    struct stat info;
    if (fstat(fFd, &info) != 0)
        return errorFor(errno);
    *size = S_ISREG(info.st_mode) ? info.st_size : 0;
    return B_OK;
}

bool BFile::IsReadable() const
{
    // Unset leaves fMode as it was, so the descriptor must be tested as well.
    return fFd >= 0 && fMode != B_WRITE_ONLY;
}

// A file opened for reading or writing. One object may be opened again and
// again: each SetTo closes what was open before.
#pragma once

#include "host/storage/StorageDefs.h"
#include "host/support/SupportDefs.h"

#include <sys/types.h>

class BFile {
public:
    BFile();
    BFile(const char* path, uint32 openMode);
    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;
    virtual ~BFile();

    // B_OK, or a negative error: B_ENTRY_NOT_FOUND, B_PERMISSION_DENIED,
    // B_IS_A_DIRECTORY (a directory is not a file), B_BAD_VALUE for a null
    // path, B_FILE_ERROR otherwise. A FIFO or a character device opens like
    // a file, and blocks as it would.
    status_t SetTo(const char* path, uint32 openMode);
    status_t InitCheck() const; // the result of the last SetTo
    void Unset();

    // The number of bytes read (at most size), 0 at the end, or a negative
    // error. An interrupted read is resumed, not reported.
    ssize_t Read(void* buffer, size_t size);
    ssize_t Write(const void* buffer, size_t size);

    bool IsReadable() const;

    // The size of the open file in bytes: 0 for a device or a FIFO, whose
    // end is known only once it is read.
    status_t GetSize(off_t* size) const;

private:
    template<typename Transfer>
    ssize_t transfer(const void* buffer, Transfer call);

    int fFd;
    status_t fStatus;
    uint32 fMode;
};

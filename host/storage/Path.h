// An absolute path, normalised: no "." or ".." parts, no doubled slashes.
#pragma once

#include "host/support/SupportDefs.h"

#include <string>

struct entry_ref;

class BPath {
public:
    BPath();
    BPath(const entry_ref* ref);
    BPath(const char* path);
    BPath(const BPath& other);
    BPath& operator=(const BPath& other);
    ~BPath();

    // A reference resolves when it is set and its directory exists.
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const char* path);
    status_t InitCheck() const;
    void Unset();

    const char* Path() const; // null when not initialised or not resolved
    const char* Leaf() const; // null likewise

private:
    std::string fPath;
    status_t fStatus;
};

// A reference to an entry of the file system by its location: the directory
// that holds it and its name. The entry itself need not exist.
#pragma once

#include "host/support/SupportDefs.h"

#include <string>

struct entry_ref {
    entry_ref();
    entry_ref(const char* directory, const char* name);
    entry_ref(const entry_ref& other);
    entry_ref& operator=(const entry_ref& other);
    ~entry_ref();

    status_t set_name(const char* name);
    bool operator==(const entry_ref& other) const;
    bool operator!=(const entry_ref& other) const { return !(*this == other); }

    // The absolute path of the directory that holds the entry (empty for a
    // reference that was never set) and the entry's own name.
    std::string directory;
    std::string name;
};

// Fills ref for path (absolute or relative to the working directory). Fails
// with B_BAD_VALUE for a null or empty path and B_ENTRY_NOT_FOUND when the
// directory that would hold the entry does not exist.
status_t get_ref_for_path(const char* path, entry_ref* ref);

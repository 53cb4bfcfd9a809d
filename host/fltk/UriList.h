// Reading a text/uri-list, the list of files a file manager drops: only its
// first entry is ever used, so only as much of it is read.
#pragma once

#include <string>

namespace host {

// What the first bytes of a text/uri-list body (all of it when `whole`)
// say of its first entry, the first line that is neither empty nor a
// comment.
enum class UriListStart {
    Pending, // the first entry may go on past these bytes
    Local,   // a local file; *path holds it, percent-escapes decoded
    Refused, // no entry, or one that names no local file
};

// A local file is a "file://" URI of this machine (no host, "localhost" or
// this host's name; scheme and host case-blind) or a bare absolute path, as
// some sources list. "file:/path" without a host part, other schemes and
// other hosts are refused, and so is a name that holds a NUL (escaped or
// not): it is refused, not cut short.
UriListStart firstLocalPath(const std::string& start, bool whole, std::string* path);

} // namespace host

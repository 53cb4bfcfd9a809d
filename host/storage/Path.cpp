/*
 * Turns a path or an entry reference into one absolute, normalised path and remembers whether that
 * worked. Both forms of SetTo call Unset first and store fPath with B_OK only at the end, so a
 * failed call leaves no earlier path behind. Path and Leaf go by fStatus. A plain path is not
 * checked for existence, while a reference needs an existing directory.
 */
#include "host/storage/Path.h"

#include "host/storage/Entry.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes path absolute and removes ".", ".." and doubled slashes, by the
// text alone: symbolic links are left as they are.
bool normalise(const std::string& path, std::string* result)
{
    std::string full = path;
    // In "/usr/lib", "../bin" becomes "/usr/lib/../bin" here and "/usr/bin" below.
    if (full.empty() || full[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return false;
        full = std::string(cwd) + "/" + full;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        std::string part = full.substr(start, end - start);
        // At the root there is nothing to take off, so "/../etc" becomes "/etc".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    result->clear();
    for (const std::string& part : parts)
        *result += "/" + part;
    // No part is left, as for "/usr/..": the root itself.
    if (result->empty())
        *result = "/";
    return true;
}

} // namespace

BPath::BPath() : fStatus(B_NO_INIT)
{
}

BPath::BPath(const entry_ref* ref) : BPath()
{
    SetTo(ref);
}

BPath::BPath(const char* path) : BPath()
{
    SetTo(path);
}

BPath::BPath(const BPath& other) = default;
BPath& BPath::operator=(const BPath& other) = default;
BPath::~BPath() = default;

status_t BPath::SetTo(const entry_ref* ref)
{
    Unset();
    if (!ref) {
        fStatus = B_BAD_VALUE;
        return fStatus;
    }
    if (ref->directory.empty() || ref->name.empty()) {
        fStatus = B_NO_INIT;
        return fStatus;
    }
    struct stat info;
    // Only the directory is checked; the entry named in it need not exist.
    if (stat(ref->directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        fStatus = B_ENTRY_NOT_FOUND;
        return fStatus;
    }
    std::string path;
    if (!normalise(ref->directory + "/" + ref->name, &path)) {
        fStatus = B_ENTRY_NOT_FOUND;
        return fStatus;
    }
    fPath = path;
    fStatus = B_OK;
    return fStatus;
}

status_t BPath::SetTo(const char* path)
{
    Unset();
    if (!path || !*path) {
        fStatus = B_BAD_VALUE;
        return fStatus;
    }
    std::string result;
    if (!normalise(path, &result)) {
        fStatus = B_ENTRY_NOT_FOUND;
        return fStatus;
    }
    fPath = result;
    fStatus = B_OK;
    return fStatus;
}

status_t BPath::InitCheck() const
{
    return fStatus;
}

void BPath::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
}

const char* BPath::Path() const
{
    // The pointer leads into fPath, so it must not be used after the object is changed or
    // destroyed.
    return fStatus == B_OK ? fPath.c_str() : nullptr;
}

const char* BPath::Leaf() const
{
    if (fStatus != B_OK)
        return nullptr;
    // A stored path always holds a slash: "/usr/lib" gives "lib", and "/" gives the empty string.
    return fPath.c_str() + fPath.rfind('/') + 1;
}

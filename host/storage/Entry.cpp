/*
 * Turns a path into an absolute directory and an entry name. get_ref_for_path makes the path
 * absolute, cuts it at the last slash and resolves only the directory part, so the entry may be
 * missing, and a symbolic link in last place stays itself instead of becoming its target. A last
 * part such as ".." needs the whole path resolved first.
 */
#include "host/storage/Entry.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

entry_ref::entry_ref() = default;

entry_ref::entry_ref(const char* dir, const char* leaf)
    : directory(dir ? dir : ""),
      name(leaf ? leaf : "")
{
}

entry_ref::entry_ref(const entry_ref& other) = default;
entry_ref& entry_ref::operator=(const entry_ref& other) = default;
entry_ref::~entry_ref() = default;

status_t entry_ref::set_name(const char* leaf)
{
    // A slash would make the name reach into another directory. On refusal the old name stays.
    if (!leaf || !*leaf || strchr(leaf, '/'))
        return B_BAD_VALUE;
    name = leaf;
    return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const
{
    return directory == other.directory && name == other.name;
}

namespace {

bool resolveDirectory(const std::string& path, std::string* resolved)
{
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer))
        return false;
    struct stat info;
    if (stat(buffer, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *resolved = buffer;
    return true;
}

// The path must contain a slash. "/etc" gives "/" and "etc"; without the case for slash 0 the
// directory would be empty, which realpath rejects.
void split(const std::string& path, std::string* directory, std::string* leaf)
{
    size_t slash = path.rfind('/');
    *directory = slash == 0 ? "/" : path.substr(0, slash);
    *leaf = path.substr(slash + 1);
}

} // namespace

status_t get_ref_for_path(const char* path, entry_ref* ref)
{
    if (!path || !*path || !ref)
        return B_BAD_VALUE;
    std::string full = path;
    if (full[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return B_ENTRY_NOT_FOUND;
        full = std::string(cwd) + "/" + full;
    }
    // Trailing slashes would leave an empty leaf: "/srv/data//" becomes "/srv/data". A lone "/" is
    // kept.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();

    std::string directory, leaf;
    split(full, &directory, &leaf);
    if (leaf.empty() || leaf == "." || leaf == "..") {
        // The leaf names a directory by its relation to another: only the
        // resolved path tells which entry it is.
        std::string resolved;
        if (!resolveDirectory(full, &resolved))
            return B_ENTRY_NOT_FOUND;
        // No directory holds the root, so it is stored as "." in "/"; splitting it would give an
        // empty name.
        if (resolved == "/") {
            ref->directory = "/";
            ref->name = ".";
            return B_OK;
        }
        split(resolved, &directory, &leaf);
        ref->directory = directory;
        ref->name = leaf;
        return B_OK;
    }
    std::string resolved;
    if (!resolveDirectory(directory, &resolved))
        return B_ENTRY_NOT_FOUND;
    ref->directory = resolved;
    ref->name = leaf;
    return B_OK;
}

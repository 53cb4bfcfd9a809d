/*
 * Reads one folder into a sorted list for a chooser, finds entries by typed text, and works out
 * where a chooser opens. Read fills fEntries and records fFolder; PathOf and FindTyped answer from
 * these, so they speak of the latest Read. The free functions keep no state: filterPatterns yields
 * the kind of list Matches tests names against, and chooserStartFolder goes through BPath to get
 * an absolute folder, as Read expects.
 */
#include "host/storage/FolderListing.h"

#include "host/storage/Path.h"
#include "host/support/OneLine.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

char folded(char c)
{
    // Only ASCII letters fold; the bytes of other UTF-8 characters pass unchanged, so accented
    // letters match only in the same case.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Names in the order a reader looks them up: "b" between "A" and "C",
// whatever the case; names equal but for case keep a fixed order.
bool nameBefore(const std::string& a, const std::string& b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; i++) {
        char x = folded(a[i]), y = folded(b[i]);
        // Compared as unsigned, so that bytes above 127 sort after ASCII whether or not char is
        // signed.
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Only names that differ in nothing but case, or not at all, get here: "A" goes before "a".
    return a < b;
}

bool beginsWith(const std::string& name, const std::string& typed)
{
    if (typed.size() > name.size())
        return false;
    for (size_t i = 0; i < typed.size(); i++) {
        if (folded(name[i]) != folded(typed[i]))
            return false;
    }
    return true;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

} // namespace

FolderListing::FolderListing(ListingOptions options) : fOptions(std::move(options))
{
}

bool FolderListing::Read(const std::string& folder)
{
    // Set before the folder is opened, so after a failed Read Folder() names the folder that could
    // not be read.
    fFolder = folder;
    fEntries.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return false;
    std::vector<FolderEntry> folders, files;
    while (const dirent* d = readdir(dir.get())) {
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        if (name[0] == '.' && !fOptions.showHidden)
            continue;
        if (!isOneLine(name.data(), name.size()))
            continue;
        // A link counts as what it leads to; a broken one as a file.
        if (isFolder(joined(folder, name)))
            folders.push_back(FolderEntry{name, true});
        else if (!fOptions.foldersOnly && Matches(name))
            files.push_back(FolderEntry{name, false});
    }
    auto byName
        = [](const FolderEntry& a, const FolderEntry& b) { return nameBefore(a.name, b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Added after the sorting, so that it stays on top. Only the exact text "/" counts as the
    // root.
    if (folder != "/")
        fEntries.push_back(FolderEntry{"..", true});
    fEntries.insert(fEntries.end(), folders.begin(), folders.end());
    fEntries.insert(fEntries.end(), files.begin(), files.end());
    return true;
}

std::string FolderListing::PathOf(const FolderEntry& entry) const
{
    if (entry.name == "..")
        return parentFolder(fFolder);
    return joined(fFolder, entry.name);
}

int FolderListing::FindTyped(const std::string& typed) const
{
    // Every name begins with the empty text, so without this the first real entry would be found.
    if (typed.empty())
        return -1;
    for (size_t i = 0; i < fEntries.size(); i++) {
        if (fEntries[i].name != ".." && beginsWith(fEntries[i].name, typed))
            return int(i);
    }
    return -1;
}

bool FolderListing::Matches(const std::string& name) const
{
    if (fOptions.patterns.empty())
        return true;
    for (const std::string& pattern : fOptions.patterns) {
        // With no flags, case matters here, unlike in FindTyped, and "*" also matches a leading
        // dot.
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> filterPatterns(const char* filter)
{
    std::vector<std::string> patterns;
    if (!filter)
        return patterns;
    const char* at = filter;
    while (*at) {
        while (*at == ' ' || *at == '\t')
            at++;
        const char* end = at;
        while (*end && *end != ' ' && *end != '\t')
            end++;
        // Blanks at the end of the filter leave an empty word, which is dropped. A filter of
        // blanks alone thus gives no patterns, and Matches then accepts every name.
        if (end > at)
            patterns.emplace_back(at, size_t(end - at));
        at = end;
    }
    return patterns;
}

std::string parentFolder(const std::string& path)
{
    // "/usr/lib" gives "/usr", and "/usr" gives "/". The path must not end in a slash: "/usr/lib/"
    // would only lose that slash.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string chooserStartFolder(const std::string& text, bool* hiddenWanted)
{
    size_t slash = text.find_last_of('/');
    // Taken from the text as typed, since BPath would resolve "." and ".." away. For
    // "docs/.config" the leaf is ".config"; for "docs/" it is empty and asks for nothing hidden.
    std::string leaf = slash == std::string::npos ? text : text.substr(slash + 1);
    *hiddenWanted = leaf.size() > 1 && leaf[0] == '.' && leaf != "..";
    if (!text.empty()) {
        BPath path(text.c_str());
        if (path.Path()) {
            std::string full = path.Path();
            if (isFolder(full))
                return full;
            std::string parent = parentFolder(full);
            if (isFolder(parent))
                return parent;
        }
    }
    // Resolves to the working directory; "/" is left for when even that cannot be found.
    BPath here(".");
    return here.Path() ? here.Path() : "/";
}

} // namespace host

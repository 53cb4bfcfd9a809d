// What a file chooser shows of one folder: its entries, folders first and
// then files, each group sorted by name (letters compared without their
// case, then byte by byte), with ".." on top everywhere but at the root.
// Hidden entries (a name starting with a dot) are listed only when asked
// for; the filter's patterns (shell patterns, as "*.tar.gz *.tgz") choose
// among the files, never among the folders; in folder mode there are no
// files at all. A name that could not stand on one line of the answers (a
// line break, another control character) is not listed: nothing in it
// could be picked.
//
// Plain data, no driver: each driver's chooser draws it its own way.
#pragma once

#include <string>
#include <vector>

namespace host {

struct FolderEntry {
    std::string name; // ".." for the parent
    bool folder = false;
};

struct ListingOptions {
    bool foldersOnly = false;
    bool showHidden = false;
    std::vector<std::string> patterns; // none: every file
};

class FolderListing {
public:
    explicit FolderListing(ListingOptions options);

    // Reads the folder (an absolute path) afresh. False when it cannot be
    // read; the entries are then empty.
    bool Read(const std::string& folder);

    const std::string& Folder() const { return fFolder; }
    const std::vector<FolderEntry>& Entries() const { return fEntries; }
    // The entry's full path; for ".." the parent's.
    std::string PathOf(const FolderEntry& entry) const;

    // The first entry, ".." aside, whose name begins with typed (letters
    // of either case); -1 when none does.
    int FindTyped(const std::string& typed) const;

    // Whether the file's name matches the filter (always, without one).
    bool Matches(const std::string& name) const;

private:
    ListingOptions fOptions;
    std::string fFolder;
    std::vector<FolderEntry> fEntries;
};

// The patterns of a filter text: its blank-separated words.
std::vector<std::string> filterPatterns(const char* filter);

// The folder above an absolute path ("/" stays "/").
std::string parentFolder(const std::string& path);

// Where a chooser opens for the text of its field: the folder the text
// names, or the one that would hold it, made absolute from the working
// directory; the working directory when neither exists. hiddenWanted is
// set when the text's last part starts with a dot (as ".config"), the sign
// that the user is after a hidden entry.
std::string chooserStartFolder(const std::string& text, bool* hiddenWanted);

} // namespace host

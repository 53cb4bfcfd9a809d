/*
 * Reads a real scratch folder through the listing behind a file chooser and compares order, hidden
 * entries, filters, type-ahead hits and paths with exact results. SetUp fills the folder before
 * each test; namesWith then reads it under given options and flattens the entries to strings,
 * while other tests question a listing directly. The expected lists spell out what SetUp created,
 * so a name added there must also be added wherever it would show up.
 */
#include "host/storage/FolderListing.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

using host::FolderListing;
using host::ListingOptions;
using testsupport::ScratchFolder;

// A folder of every sort of entry a chooser meets.
class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is listed from
        // an empty path.
        ASSERT_FALSE(scratch.Path().empty());
        for (const char* file : {"b.txt", "A.tgz", "c.tar.gz", ".profile", "with space.txt",
                 "\xc3\xa9t\xc3\xa9.txt", "Zed", "bad\nname.txt", "tab\tname.txt"})
            scratch.File(file);
        for (const char* folder : {"zeta", "Alpha", ".git", "beta dir", "line\nbreak"})
            scratch.Folder(folder);
        // The target is relative, so it is looked up in the folder holding the link and means the
        // Alpha made above.
        ASSERT_EQ(symlink("Alpha", scratch.PathOf("link-to-folder").c_str()), 0);
        // symlink does not check its target, so this succeeds although nothing is called
        // "nowhere".
        ASSERT_EQ(symlink("nowhere", scratch.PathOf("broken-link").c_str()), 0);
    }

    // Folders get a trailing slash, so a single comparison covers the names, their order and
    // whether each counts as a folder.
    std::vector<std::string> namesWith(ListingOptions options)
    {
        FolderListing listing(options);
        EXPECT_TRUE(listing.Read(scratch.Path()));
        std::vector<std::string> names;
        for (const host::FolderEntry& entry : listing.Entries())
            names.push_back(entry.name + (entry.folder ? "/" : ""));
        return names;
    }

    ScratchFolder scratch;
};

TEST_F(FolderListingTest, FoldersFirstThenFilesEachByNameWithTheParentOnTop)
{
    // Names with a line break or a tab are not listed; the link to a folder
    // is a folder, the broken one a file.
    const std::vector<std::string> expected
        = {"../", "Alpha/", "beta dir/", "link-to-folder/", "zeta/", "A.tgz", "b.txt",
            "broken-link", "c.tar.gz", "with space.txt", "Zed", "\xc3\xa9t\xc3\xa9.txt"};
    // Letter case does not decide the order: by bytes "Zed" would come before "b.txt", but here it
    // follows "with space.txt". The accented name starts with byte 0xC3 and lands after the ASCII
    // ones.
    EXPECT_EQ(namesWith(ListingOptions{}), expected);
}

TEST_F(FolderListingTest, HiddenEntriesFoldersOnlyAndTheFilter)
{
    struct Case {
        const char* what;
        // Filled by position: folders only, hidden shown, then the patterns.
        ListingOptions options;
        std::vector<std::string> expected;
    } cases[] = {
        {"hidden shown", ListingOptions{false, true, {}},
            {"../", ".git/", "Alpha/", "beta dir/", "link-to-folder/", "zeta/", ".profile", "A.tgz",
                "b.txt", "broken-link", "c.tar.gz", "with space.txt", "Zed",
                "\xc3\xa9t\xc3\xa9.txt"}},
        {"folders only", ListingOptions{true, false, {"*.txt"}},
            {"../", "Alpha/", "beta dir/", "link-to-folder/", "zeta/"}},
        // The filter chooses among files only: every folder stays.
        {"filter", ListingOptions{false, false, host::filterPatterns("  *.tar.gz\t*.tgz ")},
            {"../", "Alpha/", "beta dir/", "link-to-folder/", "zeta/", "A.tgz", "c.tar.gz"}},
        {"filter without a match", ListingOptions{false, false, {"*.png"}},
            {"../", "Alpha/", "beta dir/", "link-to-folder/", "zeta/"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesWith(c.options), c.expected) << c.what;
}

// The search goes in listing order and ignores case: "b" stops at the folder "beta dir" before
// reaching "b.txt", while "zed" passes over "zeta" to the file "Zed".
TEST_F(FolderListingTest, TypeAheadFindsTheFirstEntryBeginningWithTheLetters)
{
    FolderListing listing(ListingOptions{});
    ASSERT_TRUE(listing.Read(scratch.Path()));
    auto found = [&](const char* typed) {
        int at = listing.FindTyped(typed);
        // A negative index means no match, so it must be tested before the cast to size_t would
        // turn it into a huge subscript.
        return at < 0 ? std::string("(none)") : listing.Entries()[size_t(at)].name;
    };
    EXPECT_EQ(found("b"), "beta dir"); // folders come first
    EXPECT_EQ(found("br"), "broken-link");
    EXPECT_EQ(found("Z"), "zeta"); // either case
    EXPECT_EQ(found("ze"), "zeta");
    EXPECT_EQ(found("zed"), "Zed");
    EXPECT_EQ(found("\xc3\xa9"), "\xc3\xa9t\xc3\xa9.txt");
    EXPECT_EQ(found("."), "(none)"); // ".." is not a name to type
    EXPECT_EQ(found("q"), "(none)");
    // Every name begins with the empty text, yet it must select nothing.
    EXPECT_EQ(found(""), "(none)");
}

TEST_F(FolderListingTest, PathsOfEntriesAndParents)
{
    FolderListing listing(ListingOptions{});
    ASSERT_TRUE(listing.Read(scratch.Path()));
    // The first entry is "..", whose path is the parent itself, not the folder's path with "/.."
    // added.
    EXPECT_EQ(listing.PathOf(listing.Entries()[0]), host::parentFolder(scratch.Path()));
    EXPECT_EQ(listing.PathOf(host::FolderEntry{"beta dir", true}), scratch.PathOf("beta dir"));

    FolderListing root(ListingOptions{true, false, {}});
    ASSERT_TRUE(root.Read("/"));
    ASSERT_FALSE(root.Entries().empty());
    EXPECT_NE(root.Entries()[0].name, ".."); // nothing above the root
    // The root already ends in a slash, so joining must not add a second one.
    EXPECT_EQ(root.PathOf(root.Entries()[0]), "/" + root.Entries()[0].name);

    struct Case {
        const char* path;
        const char* parent;
    } parents[] = {{"/", "/"}, {"/a", "/"}, {"/a/b", "/a"}, {"/a/b c/d", "/a/b c"}};
    for (const Case& c : parents)
        EXPECT_EQ(host::parentFolder(c.path), c.parent) << c.path;

    // The listing still holds the entries of the earlier read; a failed read has to drop them.
    EXPECT_FALSE(listing.Read(scratch.PathOf("no such folder")));
    EXPECT_TRUE(listing.Entries().empty());
}

// An existing folder is opened itself, otherwise the folder that would hold the name, and the
// working directory if that is missing too. A last name starting with a dot also asks for hidden
// entries, but ".." does not.
TEST_F(FolderListingTest, TheChooserOpensOnTheFolderOfTheFieldsText)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    struct Case {
        std::string text;
        std::string folder;
        bool hidden;
    } cases[] = {
        {scratch.PathOf("b.txt"), scratch.Path(), false},
        {scratch.PathOf("beta dir"), scratch.PathOf("beta dir"), false},
        {scratch.PathOf("beta dir") + "/", scratch.PathOf("beta dir"), false},
        {scratch.PathOf("not yet there.txt"), scratch.Path(), false}, // a name to save as
        {scratch.PathOf(".pro"), scratch.Path(), true},
        {scratch.PathOf(".git"), scratch.PathOf(".git"), true},
        {scratch.PathOf("no/such/place"), cwd, false},
        {"", cwd, false},
        {"..", host::parentFolder(cwd), false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool hidden = !c.hidden;
        EXPECT_EQ(host::chooserStartFolder(c.text, &hidden), c.folder) << c.text;
        EXPECT_EQ(hidden, c.hidden) << c.text;
    }
}

} // namespace

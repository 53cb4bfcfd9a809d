/*
 * Checks the conversions between text paths, entry references and full paths in both directions.
 * get_ref_for_path splits a path into a resolved directory and a name, and BPath joins such a
 * reference again or tidies up a plain text path. The tests rely on real places such as /tmp and
 * the working directory, and ask realpath for the expected directories where links could make them
 * differ.
 */
#include "host/storage/Entry.h"
#include "host/storage/Path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Gives an empty string when realpath fails; the buffer must hold PATH_MAX bytes, as realpath is
// not told its size.
std::string resolved(const char* path)
{
    char buffer[PATH_MAX];
    return realpath(path, buffer) ? buffer : "";
}

TEST(BPath, AnUnresolvableReferenceGivesNoPath)
{
    const entry_ref unresolvable[] = {
        entry_ref("/no-such-directory-of-knobwork", "file"),
        entry_ref("/etc/passwd", "file"), // the "directory" is a file
        entry_ref(),                      // never set
        entry_ref("/tmp", ""),
    };
    for (const entry_ref& ref : unresolvable) {
        BPath path(&ref);
        EXPECT_EQ(path.Path(), nullptr) << ref.directory << " / " << ref.name;
        EXPECT_NE(path.InitCheck(), B_OK);
        EXPECT_EQ(path.Leaf(), nullptr);
    }
    // The cast picks the constructor, since a bare nullptr would fit both pointer overloads.
    EXPECT_EQ(BPath(static_cast<const entry_ref*>(nullptr)).Path(), nullptr);
}

TEST(BPath, AResolvedReferenceGivesTheFullPath)
{
    // The entry itself need not exist, only its directory.
    entry_ref ref("/tmp", "knobwork-not-there");
    BPath path(&ref);
    ASSERT_NE(path.Path(), nullptr);
    EXPECT_STREQ(path.Path(), "/tmp/knobwork-not-there");
    EXPECT_STREQ(path.Leaf(), "knobwork-not-there");
}

// Works on the text alone, so the paths need not exist: in "/a//b/./c/../d" the empty part and "."
// vanish and ".." cancels "c", leaving "/a/b/d". At the root, ".." has nothing to remove.
TEST(BPath, NormalisesATextPath)
{
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/a//b/./c/../d", "/a/b/d"},
        {"/", "/"},
        {"/..", "/"},
        {"/a/b/", "/a/b"},
        {"/with space/\xc3\xa9t\xc3\xa9", "/with space/\xc3\xa9t\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(BPath(c.path).Path(), c.expected) << c.path;
    EXPECT_EQ(BPath(static_cast<const char*>(nullptr)).Path(), nullptr);
    EXPECT_EQ(BPath("").Path(), nullptr);
}

TEST(GetRefForPath, SplitsIntoTheResolvedDirectoryAndTheName)
{
    std::string tmp = resolved("/tmp");
    std::string cwd = resolved(".");
    struct Case {
        const char* path;
        status_t status;
        std::string directory;
        std::string name;
    } cases[] = {
        {"/tmp/some file", B_OK, tmp, "some file"},
        {"/tmp/../tmp/x", B_OK, tmp, "x"},
        {"relative-name", B_OK, cwd, "relative-name"},
        {"/", B_OK, "/", "."},
        {"/no-such-directory-of-knobwork/x", B_ENTRY_NOT_FOUND, "", ""},
        {"", B_BAD_VALUE, "", ""},
    };
    for (const Case& c : cases) {
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(c.path, &ref), c.status) << c.path;
        // The blank directory and name in the failing cases are fillers and are not compared.
        if (c.status != B_OK)
            continue;
        EXPECT_EQ(ref.directory, c.directory) << c.path;
        EXPECT_EQ(ref.name, c.name) << c.path;
    }
    entry_ref ref;
    EXPECT_EQ(get_ref_for_path(nullptr, &ref), B_BAD_VALUE);
}

TEST(GetRefForPath, RoundTripsThroughBPath)
{
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path("/tmp/knobwork \xc3\xa9", &ref), B_OK);
    BPath path(&ref);
    ASSERT_NE(path.Path(), nullptr);
    EXPECT_EQ(std::string(path.Path()), resolved("/tmp") + "/knobwork \xc3\xa9");
    entry_ref root;
    ASSERT_EQ(get_ref_for_path("/", &root), B_OK);
    // The root is split into directory "/" and name ".", and joining them must give "/" again, not
    // "/.".
    EXPECT_STREQ(BPath(&root).Path(), "/");
}

} // namespace

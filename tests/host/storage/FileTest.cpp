#include "host/storage/File.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// While set, fstat fails with EIO, and leaves in its buffer what a
// directory's status would hold: a failed call promises nothing about the
// buffer, so whoever calls it must not look there.
std::atomic<bool> gFstatFails{false};

} // namespace

// The test program's own fstat comes before the C library's for every call
// in this process, also for those of the storage kit.
extern "C" int fstat(int fd, struct stat* info) noexcept
{
    if (gFstatFails) {
        memset(info, 0, sizeof *info);
        info->st_mode = S_IFDIR | 0755;
        errno = EIO;
        return -1;
    }
    using Fstat = int (*)(int, struct stat*);
    static Fstat next = reinterpret_cast<Fstat>(dlsym(RTLD_NEXT, "fstat"));
    return next(fd, info);
}

namespace {

// A directory of its own per test, readable by everybody so that a process
// without privileges can look into it.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(fDir, "") << "no scratch folder"; }

    std::string Make(const char* name, const std::string& content, mode_t mode = 0644)
    {
        std::string path = fDir + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            fwrite(content.data(), 1, content.size(), file);
            fclose(file);
        }
        chmod(path.c_str(), mode);
        return path;
    }

    testsupport::ScratchFolder fFolder{"knobwork-file-"};
    std::string fDir = fFolder.Path();
};

TEST_F(FileTest, SetToGivesOkOrANegativeError)
{
    std::string plain = Make("plain", "x");
    struct Case {
        std::string path;
        status_t expected;
    } cases[] = {
        {plain, B_OK},
        {"/dev/null", B_OK},
        {fDir + "/missing", B_ENTRY_NOT_FOUND},
        {fDir + "/missing/deeper", B_ENTRY_NOT_FOUND},
        {plain + "/under-a-file", B_ENTRY_NOT_FOUND},
        {fDir, B_IS_A_DIRECTORY}, // a directory is not a file
        {"/", B_IS_A_DIRECTORY},
    };
    for (const Case& c : cases) {
        BFile file;
        EXPECT_EQ(file.SetTo(c.path.c_str(), B_READ_ONLY), c.expected) << c.path;
        EXPECT_EQ(file.InitCheck(), c.expected) << c.path;
        EXPECT_EQ(file.IsReadable(), c.expected == B_OK) << c.path;
    }
    BFile none;
    EXPECT_EQ(none.SetTo(nullptr, B_READ_ONLY), B_BAD_VALUE);
}

TEST_F(FileTest, ReadsA1501ByteFileIn500ByteBlocks)
{
    std::string content;
    for (int i = 0; i < 1501; i++)
        content.push_back(char('a' + i % 26));
    BFile file(Make("data", content).c_str(), B_READ_ONLY);
    ASSERT_EQ(file.InitCheck(), B_OK);
    const ssize_t expected[] = {500, 500, 500, 1, 0, 0};
    std::string read;
    for (ssize_t count : expected) {
        char buffer[500];
        ssize_t got = file.Read(buffer, sizeof buffer);
        ASSERT_EQ(got, count);
        read.append(buffer, size_t(got));
    }
    EXPECT_EQ(read, content);
}

TEST_F(FileTest, DevNullIsAtItsEndAtOnce)
{
    BFile file("/dev/null", B_READ_ONLY);
    ASSERT_EQ(file.InitCheck(), B_OK);
    char buffer[16];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0);
}

TEST_F(FileTest, SetToReplacesTheFileOpenedBefore)
{
    BFile file(Make("first", "111").c_str(), B_READ_ONLY);
    char buffer[8];
    ASSERT_EQ(file.Read(buffer, 1), 1);
    ASSERT_EQ(file.SetTo(Make("second", "22").c_str(), B_READ_ONLY), B_OK);
    ASSERT_EQ(file.Read(buffer, sizeof buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "22");
    // A failing SetTo leaves nothing open behind it.
    EXPECT_EQ(file.SetTo((fDir + "/missing").c_str(), B_READ_ONLY), B_ENTRY_NOT_FOUND);
    EXPECT_LT(file.Read(buffer, sizeof buffer), 0);
}

TEST_F(FileTest, GetSizeGivesAPlainFilesSizeAndZeroForADevice)
{
    std::string sparse = Make("sparse", "");
    // Past what 32 bits count: the size is not cut.
    const off_t threeGib = off_t(3) << 30;
    ASSERT_EQ(truncate(sparse.c_str(), threeGib), 0);
    struct Case {
        std::string path;
        off_t expected;
    } cases[] = {
        {Make("data", std::string(1501, 'x')), 1501},
        {Make("empty", ""), 0},
        {sparse, threeGib},
        {"/dev/zero", 0},
    };
    for (const Case& c : cases) {
        BFile file(c.path.c_str(), B_READ_ONLY);
        ASSERT_EQ(file.InitCheck(), B_OK) << c.path;
        off_t size = -1;
        EXPECT_EQ(file.GetSize(&size), B_OK) << c.path;
        EXPECT_EQ(size, c.expected) << c.path;
        EXPECT_EQ(file.GetSize(nullptr), B_BAD_VALUE) << c.path;
    }
    BFile never;
    off_t size = -1;
    EXPECT_LT(never.GetSize(&size), 0);
    EXPECT_EQ(size, -1);
}

// A file that opens but whose status cannot be had is refused for what
// went wrong (an I/O error), not for what the failed call left behind.
TEST_F(FileTest, AFailedStatusIsAFileError)
{
    std::string plain = Make("plain", "x");
    BFile file;
    gFstatFails = true;
    status_t status = file.SetTo(plain.c_str(), B_READ_ONLY);
    gFstatFails = false;
    EXPECT_EQ(status, B_FILE_ERROR);
    EXPECT_EQ(file.InitCheck(), B_FILE_ERROR);
    EXPECT_FALSE(file.IsReadable());
    // The status call works again: the same file opens.
    EXPECT_EQ(file.SetTo(plain.c_str(), B_READ_ONLY), B_OK);
}

TEST_F(FileTest, ReadErrorsAreNegative)
{
    BFile never;
    char buffer[8];
    EXPECT_LT(never.Read(buffer, sizeof buffer), 0);
    // Reading a file opened only for writing fails in the system call.
    BFile writeOnly(Make("w", "abc").c_str(), B_WRITE_ONLY);
    ASSERT_EQ(writeOnly.InitCheck(), B_OK);
    EXPECT_FALSE(writeOnly.IsReadable());
    EXPECT_LT(writeOnly.Read(buffer, sizeof buffer), 0);
}

// Root reads every file, so the check runs in a child that has given up its
// privileges (the tests run as root in CI).
TEST_F(FileTest, AnUnreadableFileIsRefused)
{
    std::string secret = Make("secret", "hidden", 0000);
    std::string open = Make("open", "seen", 0644);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        BFile file;
        if (file.SetTo(open.c_str(), B_READ_ONLY) != B_OK)
            _exit(11);
        status_t status = file.SetTo(secret.c_str(), B_READ_ONLY);
        _exit(status == B_PERMISSION_DENIED ? 0 : status == B_OK ? 12 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: could not drop privileges, 11: a readable file failed, "
           "12: the unreadable file opened, 13: another error";
}

} // namespace

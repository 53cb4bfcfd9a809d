// A run writes no file at all. FLTK writes its preference files back when it
// loads its options (~/.fltk/fltk.org/fltk.prefs, and as root
// /etc/fltk/fltk.org/fltk.prefs, truncating what a symlink there points to),
// so the test gives the program a HOME of its own whose preference path is a
// symlink to a file of the user's, and runs it under strace while a user
// types into a field and presses Done. Afterwards the user's file is as it
// was, and strace saw no call that opens a file for writing or changes a
// directory anywhere (the /etc path included, without touching it).
#include "tests/reliability/PanelDriver.h"
#include "tests/support/Program.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace reliability {
namespace {

using testsupport::knobworkPath;
using testsupport::Launch;
using testsupport::Outcome;
using testsupport::Program;
using testsupport::ScratchFolder;

const char* const kStrace = "/usr/bin/strace";

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of an strace log that write: an open with a flag that writes or
// creates, or a call that makes, moves, removes or changes a file. Devices
// (/dev/null, a terminal) are no files.
std::vector<std::string> writingCalls(const std::string& log)
{
    static const std::regex opens(
        R"(\b(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC))");
    static const std::regex changes(
        R"(\b(creat|mkdir|mkdirat|mknod|mknodat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr)\()");
    static const std::regex device(R"("/dev/)");
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, device))
            continue;
        if (std::regex_search(line, opens) || std::regex_search(line, changes))
            found.push_back(line);
    }
    return found;
}

TEST(WritesNoFileTest, ARunLeavesThePreferenceFilesAndEveryOtherFileAlone)
{
    const char* display = getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "needs an X display";
    ASSERT_EQ(access(kStrace, X_OK), 0) << "strace is not installed (tools/setup.sh installs it)";

    ScratchFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    std::string home = dir.PathOf("home");
    std::string prefs = home + "/.fltk/fltk.org";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((home + "/.fltk").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(prefs.c_str(), 0755), 0);
    const std::string kept = "a file of the user's\n";
    std::string victim = dir.Write("victim.txt", kept);
    ASSERT_EQ(symlink(victim.c_str(), (prefs + "/fltk.prefs").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(victim.c_str(), &before), 0);

    std::string log = dir.PathOf("strace.log");
    Launch launch;
    launch.display = display;
    launch.executable = kStrace;
    // LeakSanitizer cannot run under a tracer; the other runs look for leaks.
    launch.words = {"-f", "-qq", "-o", log, "-e", "trace=%file", "-E", "HOME=" + home, "-E",
        "ASAN_OPTIONS=detect_leaks=0", knobworkPath(),
        "{title: No files, textcontrol: {label: Name, init: \"\"}, checkbox: {label: V,"
        " init: on}, menu: [a, b], slider: Level}"};

    testsupport::XDriver x;
    ASSERT_TRUE(x.IsOpen());
    PanelDriver user(x);
    Program run(launch);
    ASSERT_TRUE(run.Started());
    unsigned long window = user.WaitForPanel("No files", 60);
    ASSERT_NE(window, 0u) << "no panel; standard error: " << run.ErrSoFar();
    user.TypeIntoField(window, 75, "typed");
    EXPECT_TRUE(user.ClickDone(window));
    const Outcome& end = run.Wait(60);
    EXPECT_FALSE(end.hung);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.out, "typed\nV\na\n50\n");

    EXPECT_EQ(contents(victim), kept);
    struct stat after {};
    ASSERT_EQ(stat(victim.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    struct stat link {};
    ASSERT_EQ(lstat((prefs + "/fltk.prefs").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the symlink was replaced";

    std::string traced = contents(log);
    // The trace did run: it holds the program's start and its opens.
    ASSERT_NE(traced.find("execve("), std::string::npos) << "strace logged nothing";
    ASSERT_NE(traced.find("openat("), std::string::npos) << "strace logged no open";
    std::vector<std::string> writes = writingCalls(traced);
    std::string shown;
    for (const std::string& line : writes)
        shown += line + "\n";
    EXPECT_TRUE(writes.empty()) << "calls that write:\n" << shown;
}

} // namespace
} // namespace reliability

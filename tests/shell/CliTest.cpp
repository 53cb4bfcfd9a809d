// The command line, run against the real knobwork executable with no
// display: argv and fixture files in, standard output, standard error and
// the exit status out. Directives whose reader outcome depends on their
// exact bytes (a reader error's offset) show how the text was joined.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The name the program is started under, so that the usage shows argv[0]
// and not a fixed name.
const char* const kProgram = "kw-under-test";

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;    // the exit status as the shell sees it
};

// Runs knobwork in dir with the given words, without DISPLAY.
Outcome runKnobwork(const std::string& dir, const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kProgram));
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; e++)
        if (strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    env.push_back(nullptr);

    int outPipe[2], errPipe[2];
    EXPECT_EQ(pipe(outPipe), 0);
    EXPECT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid;
    int spawned = posix_spawn(&pid, KNOBWORK_EXE, &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);

    Outcome run;
    EXPECT_EQ(spawned, 0) << strerror(spawned);
    // Both pipes are drained together, so a child that fills one never
    // waits for the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    // A run that never ends is stopped after a generous minute.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int open = 2;
    while (spawned == 0 && open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        int ready = left > 0 ? poll(fds, 2, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ADD_FAILURE() << "knobwork did not end; stopped";
            kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof(buffer));
            if (count > 0) {
                sinks[i]->append(buffer, size_t(count));
            } else {
                fds[i].fd = -1;
                open--;
            }
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// A directive the reader accepted reaches the panel, which needs the display:
// with none, the run ends with one line naming the display it could not
// open, and status 1. A reader that quits instead, silently or with a
// message of its own, fails this.
bool reachedPanel(const Outcome& run)
{
    const std::string opening = "knobwork: cannot open the X display";
    return run.status == 1 && run.out.empty()
        && run.err.compare(0, opening.size(), opening) == 0
        && run.err.find('\n') == run.err.size() - 1;
}

std::string usage()
{
    std::string p = kProgram;
    return "Usage:\n   " + p + "  {directive string}\nor\n   " + p
        + " -f filename ...\nor\n   " + p + " -h | --help\n"
        "Display a GUI Panel with specified controls\n\n"
        "Options:\n   -h, --help\t\tdisplay this help and exit\n"
        "   -f file\t\tread YAML from file (may be repeated)\n";
}

std::string unrecognized(const std::string& word)
{
    return "Unrecognized option: " + word + "\nTry `" + kProgram
        + " --help` for more information.\n";
}

std::string badByteAt(int offset)
{
    return "Reader error: invalid leading UTF-8 octet: #FF at " + std::to_string(offset) + "\n";
}

const std::string kGood = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";
const std::string kLongTitle = "{title: " + std::string(1200, 'x');

class CliTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/knobwork-cli-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        sDir = pattern;
        write("good.yml", kGood);
        write("-name", kGood);
        write("oo", kGood);
        write("empty.yml", "");
        write("scalar.yml", "just words");
        write("head.yml", "{title: ab");
        write("tail.yml", "\xff}");
        write("bad.yml", "\xff");
        write("long.yml", kLongTitle + "\xff}");      // 1209 bytes
        mkdir((sDir + "/dir").c_str(), 0755);
    }

    static void TearDownTestSuite()
    {
        std::string command = "rm -rf '" + sDir + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    static void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(sDir + "/" + name, std::ios::binary) << bytes;
    }

    static Outcome run(const std::vector<std::string>& words) { return runKnobwork(sDir, words); }

    static std::string sDir;
};

std::string CliTest::sDir;

TEST_F(CliTest, PrintsExactlyWhatEachCommandLineCalls)
{
    struct Case { std::vector<std::string> words; std::string err; int status; };
    const Case cases[] = {
        // Usage: asked for, or an empty directive.
        {{}, usage(), 0},
        {{"-h"}, usage(), 0},
        {{"--help"}, usage(), 0},
        {{"-h", "foo"}, usage(), 0},            // help before the first plain word
        {{"-f", "empty.yml"}, usage(), 0},
        {{"-f", "scalar.yml", "-h"}, usage(), 0},  // a file is no plain word
        {{"-h", "--help", "-h"}, usage(), 0},
        // Options that are neither help nor a file, before any plain word.
        {{"-x"}, unrecognized("-x"), 255},
        {{"-h", "-x"}, unrecognized("-x"), 255},  // the scan goes on after help
        {{"-"}, unrecognized("-"), 255},
        {{"--"}, unrecognized("--"), 255},
        {{"-help"}, unrecognized("-help"), 255},
        {{"--helpme"}, unrecognized("--helpme"), 255},
        {{"-hf"}, unrecognized("-hf"), 255},
        {{"-x", "-f", "missing.yml"}, unrecognized("-x"), 255},  // the scan ends at once
        // Files that cannot be opened.
        {{"-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        {{"-foo.yml"}, "Couldn't open oo.yml\n", 255},
        {{"-f", "dir"}, "Couldn't open dir\n", 255},
        {{"-f"}, "Couldn't open (no file name)\n", 255},
        {{"-f", "good.yml", "-f"}, "Couldn't open (no file name)\n", 255},
        {{"-h", "-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        {{"-f", "missing.yml", "-x"}, "Couldn't open missing.yml\n", 255},
        {{"foo", "-f", "missing.yml"}, "Couldn't open missing.yml\n", 255},
        // The directive reaches the reader; its bytes show in the message.
        {{"foo", "-h"}, "badly formatted string!\n", 0},     // help after a plain word
        {{"foo", "-x"}, "badly formatted string!\n", 0},     // a late option is a word
        {{"-f", "scalar.yml"}, "badly formatted string!\n", 0},
        {{"[a]"}, "badly placed list!\n", 0},
        {{""}, "No panel: the directive holds no YAML mapping\n", 0},
        {{"a", "\xff"}, badByteAt(2), 0},                    // words joined by one blank
        {{"-f", "head.yml", "-f", "tail.yml"}, badByteAt(10), 0},  // nothing between files
        {{"-fhead.yml", "-ftail.yml"}, badByteAt(10), 0},
        {{"foo", "-f", "bad.yml"}, badByteAt(4), 0},         // "foo " then the bytes
        {{"foo", "-fbad.yml"}, badByteAt(4), 0},
        {{"-f", "head.yml", "x", "-f", "tail.yml"}, badByteAt(12), 0},
        {{"-f", "long.yml"}, badByteAt(1208), 0},            // three blocks, whole
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words)
            shown += " '" + word + "'";
        Outcome result = run(c.words);
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_EQ(result.err, c.err) << shown;
        EXPECT_EQ(result.status, c.status) << shown;
    }
}

TEST_F(CliTest, GoodDirectivesReachThePanel)
{
    const std::vector<std::string> cases[] = {
        {kGood},
        {"{title:", "Ask,", "button:", "Go}"},
        {"-f", "good.yml"},
        {"-fgood.yml"},
        {"-f", "-name"},            // the word after -f is the name, whatever it is
        {"-foo"},                   // -f joined with the name oo
    };
    for (const std::vector<std::string>& words : cases) {
        Outcome result = run(words);
        EXPECT_TRUE(reachedPanel(result))
            << words[0] << ": status " << result.status << ", stderr " << result.err;
    }
}

} // namespace

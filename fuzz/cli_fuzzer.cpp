// Fuzz target for the scan of the command line with its file reading.
//
// An input is split at each byte 0x01: the first part is the command line's
// words, each ended by a NUL byte (the last one may go without; a word can
// hold any other byte, and a NUL alone is one empty word), and each
// later part is the contents of a file, the first named "1", the second
// "2", and so on. The files are written to a private directory, which is
// the working directory of the scan; an input with a word that holds a '/'
// is skipped, so that the scan reads nothing outside that directory (no
// device that never ends, no file of the machine's).
//
// The scan's contract is checked on every input: a directive to run comes
// with no message and is not empty; a usage ends with status 0 and the
// exact usage text; an error ends with status -1 and one of its three
// messages.
#include "fuzz/FuzzCheck.h"
#include "fuzz/StderrCapture.h"
#include "host/storage/File.h"
#include "host/support/String.h"
#include "shell/CommandLine.h"
#include "tests/support/UsageText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kProgram = "knobwork";
const char kPartSeparator = '\x01';

std::string gDir;
int gFilesWritten = 0;

void removeFiles()
{
    for (int i = 1; i <= gFilesWritten; i++)
        unlink(std::to_string(i).c_str());
    gFilesWritten = 0;
}

void removeDir()
{
    removeFiles();
    if (!gDir.empty() && chdir("/") == 0)
        rmdir(gDir.c_str());
}

// The scan opens files by their names, relative to the working directory.
void enterPrivateDir()
{
    if (!gDir.empty())
        return;
    const char* tmp = getenv("TMPDIR");
    std::string pattern
        = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/knobwork-cli-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fuzzCheck(mkdtemp(name.data()) != nullptr, "no private directory for the files");
    gDir = name.data();
    fuzzCheck(chdir(gDir.c_str()) == 0, "cannot enter the private directory");
    atexit(removeDir);
}

void writeFile(int number, const char* data, size_t size)
{
    std::string name = std::to_string(number);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    fuzzCheck(fd >= 0, "cannot write a file of the input");
    while (size > 0) {
        ssize_t count = write(fd, data, size);
        fuzzCheck(count > 0, "cannot write a file of the input");
        data += count;
        size -= size_t(count);
    }
    close(fd);
}

bool startsWith(const std::string& text, const char* head)
{
    return text.compare(0, strlen(head), head) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* end = bytes + size;
    const char* split = static_cast<const char*>(memchr(bytes, kPartSeparator, size));
    const char* wordsEnd = split != nullptr ? split : end;

    // The words, each NUL-terminated, with argv[argc] null as for main.
    std::string words(bytes, wordsEnd);
    if (words.find('/') != std::string::npos)
        return -1;
    std::vector<std::string> storage;
    for (size_t start = 0; start < words.size();) {
        size_t nul = words.find('\0', start);
        if (nul == std::string::npos)
            nul = words.size();
        storage.push_back(words.substr(start, nul - start));
        start = nul + 1;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kProgram));
    for (std::string& word : storage)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);

    enterPrivateDir();
    removeFiles();
    for (const char* part = split; part != nullptr && part < end;) {
        const char* content = part + 1;
        const char* next
            = static_cast<const char*>(memchr(content, kPartSeparator, size_t(end - content)));
        const char* contentEnd = next != nullptr ? next : end;
        writeFile(++gFilesWritten, content, size_t(contentEnd - content));
        part = next;
    }

    int status = 12345;
    bool run;
    std::string messages;
    BString directive;
    {
        BFile file;
        StderrCapture capture;
        RunOptions options;
        run = scanCommandLine(int(argv.size() - 1), argv.data(), file, directive, status, options);
        messages = capture.Finish();
    }

    fuzzCheck(directive.String()[directive.Length()] == '\0',
        "a directive whose text does not end in a NUL");
    if (run) {
        fuzzCheck(status == 12345, "a directive to run came with a status");
        fuzzCheck(messages.empty(), "a directive to run came with a message");
        fuzzCheck(directive.Length() > 0, "an empty directive to run");
    } else if (status == 0) {
        // The version goes to standard output, with nothing on standard error.
        fuzzCheck(messages == testsupport::usageText(kProgram) || messages.empty(),
            "a status of 0 without the exact usage text");
    } else {
        fuzzCheck(status == -1, "an end with a status other than 0 and -1");
        fuzzCheck(startsWith(messages, "Unrecognized option: ")
                || startsWith(messages, "Couldn't open ")
                || messages == "knobwork: the directive is larger than 256 MiB\n"
                || startsWith(messages, "knobwork: --arg ")
                || startsWith(messages, "knobwork: --format "),
            "an error without its message");
    }
    return 0;
}

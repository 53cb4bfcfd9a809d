#include "shell/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void printUsage(const char* program)
{
    fprintf(stderr,
        "Usage:\n   %s  {directive string}\nor\n   %s -f filename ...\nor\n"
        "   %s -h | --help\nDisplay a GUI Panel with specified controls\n\n"
        "Options:\n   -h, --help\t\tdisplay this help and exit\n"
        "   -f file\t\tread YAML from file (may be repeated)\n"
        "   --terminal\t\tdraw the panel in the terminal, even with a display\n",
        program, program, program);
}

// False after the message: the directive would grow past its cap.
bool refuseTooLarge()
{
    fputs("knobwork: the directive is larger than 256 MiB\n", stderr);
    return false;
}

// What the directive may still take; it never holds more than its cap.
size_t room(const BString& directive)
{
    return kMaxDirectiveSize - directive.Size();
}

// Appends the word and one blank, as long as they fit.
bool appendWord(const char* word, BString& directive)
{
    if (strlen(word) + 1 > room(directive))
        return refuseTooLarge();
    directive << word << " ";
    return true;
}

// Appends the whole file; a read error keeps what was read before it.
bool appendFile(BFile& file, const char* name, BString& directive)
{
    if (file.SetTo(name, B_READ_ONLY) != B_OK) {
        // A final -f has no name after it.
        fprintf(stderr, "Couldn't open %s\n", name != nullptr ? name : "(no file name)");
        return false;
    }
    off_t size = 0;
    if (file.GetSize(&size) == B_OK && uint64_t(size) > room(directive))
        return refuseTooLarge();
    char buffer[500];
    ssize_t count;
    while ((count = file.Read(buffer, sizeof(buffer))) > 0) {
        // A file that grows while it is read, or one whose size is not
        // known beforehand, is refused at the block that does not fit.
        if (size_t(count) > room(directive))
            return refuseTooLarge();
        directive.Append(buffer, int32(count));
    }
    return true;
}

} // namespace

bool scanCommandLine(
    int argc, char** argv, BFile& file, BString& directive, int& status, bool& terminal)
{
    bool help = false;
    bool plainWord = false;
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (strcmp(word, "--terminal") == 0) {
            terminal = true;
        } else if (word[0] != '-') {
            if (!appendWord(word, directive)) {
                status = -1;
                return false;
            }
            plainWord = true;
        } else if (!plainWord && (strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0)) {
            help = true;
        } else if (word[1] == 'f') {
            // A file is not a plain word: help is still recognised after it.
            const char* name = word[2] != '\0' ? word + 2 : argv[++i];
            if (!appendFile(file, name, directive)) {
                status = -1;
                return false;
            }
        } else if (plainWord) {
            if (!appendWord(word, directive)) {
                status = -1;
                return false;
            }
        } else {
            fprintf(stderr, "Unrecognized option: %s\nTry `%s --help` for more information.\n",
                word, argv[0]);
            status = -1;
            return false;
        }
    }

    if (help || directive.Size() == 0) {
        printUsage(argv[0]);
        status = 0;
        return false;
    }
    return true;
}

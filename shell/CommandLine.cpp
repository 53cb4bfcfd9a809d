#include "shell/CommandLine.h"

#include "host/storage/StandardOutput.h"

#include <cerrno>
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
        "   --terminal\t\tdraw the panel in the terminal, even with a display\n"
        "   --arg NAME VALUE, --strict, --format F, --version\tvalues, warnings as errors,"
        " answers by name\n",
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

// Appends the whole file; a read error keeps what was read before it, and
// refuses the file when nothing was.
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
    bool readAny = false;
    while ((count = file.Read(buffer, sizeof(buffer))) > 0) {
        // A file that grows while it is read, or one whose size is not
        // known beforehand, is refused at the block that does not fit.
        if (size_t(count) > room(directive))
            return refuseTooLarge();
        directive.Append(buffer, int32(count));
        readAny = true;
    }
    // A file whose first read fails (as /proc/self/mem's does) is refused
    // as one that does not open: taken for an empty file, it would show the
    // usage and end in success.
    if (count < 0 && !readAny) {
        fprintf(stderr, "Couldn't open %s\n", name);
        return false;
    }
    return true;
}

// False after the message: a run option without its words, or with a
// word it does not take. Consumes the words it takes.
bool scanRunOption(int argc, char** argv, int& i, RunOptions& options)
{
    const char* option = argv[i];
    if (strcmp(option, "--terminal") == 0) {
        options.terminal = true;
    } else if (strcmp(option, "--strict") == 0) {
        options.strict = true;
    } else if (strcmp(option, "--format") == 0) {
        if (i + 1 >= argc) {
            fputs("knobwork: --format needs json, shell or lines after it\n", stderr);
            return false;
        }
        if (!parseAnswerFormat(argv[++i], &options.format)) {
            fprintf(stderr, "knobwork: --format takes json, shell or lines, not %s\n", argv[i]);
            return false;
        }
    } else {
        // --arg NAME VALUE: the value is whatever word follows, a leading
        // '-' and all.
        if (i + 2 >= argc) {
            fputs("knobwork: --arg needs a name and a value after it\n", stderr);
            return false;
        }
        if (!Arguments::IsName(argv[i + 1])) {
            fprintf(stderr,
                "knobwork: --arg %s: a name is a letter or _, then letters, digits and _\n",
                argv[i + 1]);
            return false;
        }
        options.arguments.Set(argv[i + 1], argv[i + 2]);
        i += 2;
    }
    return true;
}

bool isRunOption(const char* word)
{
    return strcmp(word, "--terminal") == 0 || strcmp(word, "--strict") == 0
        || strcmp(word, "--format") == 0 || strcmp(word, "--arg") == 0;
}

} // namespace

bool scanCommandLine(
    int argc, char** argv, BFile& file, BString& directive, int& status, RunOptions& options)
{
    bool help = false;
    bool version = false;
    bool plainWord = false;
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (isRunOption(word)) {
            if (!scanRunOption(argc, argv, i, options)) {
                status = -1;
                return false;
            }
        } else if (word[0] != '-') {
            if (!appendWord(word, directive)) {
                status = -1;
                return false;
            }
            plainWord = true;
        } else if (!plainWord && (strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0)) {
            help = true;
        } else if (!plainWord && strcmp(word, "--version") == 0) {
            version = true;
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

    // Help wins over the version, as both only print and end.
    if (version && !help) {
        static const char line[] = "knobwork " KNOBWORK_VERSION "\n";
        int error = writeLines(line, sizeof(line) - 1);
        status = 0;
        if (error != 0 && error != EPIPE) {
            fprintf(stderr, "knobwork: cannot write the version: %s\n", strerror(error));
            status = 1;
        }
        return false;
    }
    if (help || directive.Size() == 0) {
        printUsage(argv[0]);
        status = 0;
        return false;
    }
    return true;
}

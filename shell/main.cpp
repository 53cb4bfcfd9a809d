// knobwork's entry point: turns the command line into the directive text,
// from plain words (each followed by one blank) and from the bytes of -f
// files (nothing added), in command-line order, then runs the application,
// whose reader opens the panel. Help is recognised only before the first
// plain word; after it every word but -f is part of the directive. A bad
// option or a file that cannot be opened ends the scan at once.
#include "host/storage/File.h"
#include "shell/App.h"

#include <cstdio>
#include <cstring>

namespace {

void printUsage(const char* program)
{
    fprintf(stderr,
        "Usage:\n   %s  {directive string}\nor\n   %s -f filename ...\nor\n"
        "   %s -h | --help\nDisplay a GUI Panel with specified controls\n\n"
        "Options:\n   -h, --help\t\tdisplay this help and exit\n"
        "   -f file\t\tread YAML from file (may be repeated)\n",
        program, program, program);
}

// Appends the whole file; a read error keeps what was read before it.
bool appendFile(BFile& file, const char* name, BString& directive)
{
    if (file.SetTo(name, B_READ_ONLY) != B_OK) {
        // A final -f has no name after it.
        fprintf(stderr, "Couldn't open %s\n", name != nullptr ? name : "(no file name)");
        return false;
    }
    char buffer[500];
    ssize_t count;
    while ((count = file.Read(buffer, sizeof(buffer))) > 0)
        directive.Append(buffer, int32(count));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    App app;
    BFile file;

    bool help = false;
    bool plainWord = false;
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (word[0] != '-') {
            app.directive << word << " ";
            plainWord = true;
        } else if (!plainWord && (strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0)) {
            help = true;
        } else if (word[1] == 'f') {
            // A file is not a plain word: help is still recognised after it.
            const char* name = word[2] != '\0' ? word + 2 : argv[++i];
            if (!appendFile(file, name, app.directive))
                return -1;
        } else if (plainWord) {
            app.directive << word << " ";
        } else {
            fprintf(stderr, "Unrecognized option: %s\nTry `%s --help` for more information.\n",
                word, argv[0]);
            return -1;
        }
    }

    if (help || app.directive.Length() == 0) {
        printUsage(argv[0]);
        return 0;
    }
    app.Run();
    return 0;
}

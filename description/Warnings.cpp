#include "description/Warnings.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The reader runs once, on one thread: plain state serves.
bool gOn = false;
std::string gHeld; // the warnings of the reading, until it ends
bool gStrict = false;
bool gRefused = false;
int gLine = 0;
int gColumn = 0;

} // namespace

void beginWarnings(bool on, bool strict)
{
    gOn = on;
    gStrict = strict;
    gRefused = false;
    gHeld.clear();
    gLine = 0;
    gColumn = 0;
}

void endWarnings(bool accepted)
{
    if (gOn && accepted)
        fputs(gHeld.c_str(), stderr);
    gHeld.clear();
    gOn = false;
}

void setWarningPlace(int line, int column)
{
    gLine = line;
    gColumn = column;
}

void warn(const char* format, ...)
{
    // After the strict error, the reading is over: nothing more is said.
    if (!gOn || gRefused)
        return;
    char what[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(what, sizeof(what), format, arguments);
    va_end(arguments);
    char line[1200];
    snprintf(line, sizeof(line), "knobwork: %sline %d, column %d: %s\n",
        gStrict ? "" : "warning: ", gLine, gColumn, what);
    // The strict error is the one message of a refusal, at once.
    if (gStrict)
        fputs(line, stderr);
    else
        gHeld += line;
    gRefused = gStrict;
}

bool warningRefused()
{
    return gRefused;
}

std::string quoted(const char* text)
{
    std::string shown = "\"";
    size_t count = 0;
    for (const char* c = text; *c != '\0'; c++, count++) {
        if (count == 60) {
            shown += "...";
            break;
        }
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            shown += '\\';
            shown += char(byte);
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            snprintf(escape, sizeof(escape), "\\x%02x", byte);
            shown += escape;
        } else {
            shown += char(byte);
        }
    }
    return shown + "\"";
}

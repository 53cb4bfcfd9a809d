/*
 * Scans the list line by line up to its first entry, then settles that entry as a local path or a
 * refusal; later entries are not tried. A line counts only once its newline is there or the body
 * is complete, so a path cut off midway is not taken for a whole one. Nothing is kept between
 * calls: each scans from the beginning.
 */
#include "host/fltk/UriList.h"

#include <strings.h>
#include <unistd.h>

namespace host {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-escapes decoded; a '%' that starts no escape stays as it is.
std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0
            && hexValue(text[i + 2]) >= 0) {
            // "%20" gives 2 * 16 + 0 = 32, a space.
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isLocalHost(const std::string& host)
{
    if (host.empty() || strcasecmp(host.c_str(), "localhost") == 0)
        return true;
    // The last byte stays zero, since gethostname may leave a truncated name unterminated.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && strcasecmp(host.c_str(), name) == 0;
}

// The entry must not be empty. A bare path is taken undecoded, so "%20" in it stays three
// characters; *path is written only on success.
bool localPathOf(const std::string& entry, std::string* path)
{
    std::string found;
    if (entry[0] == '/') {
        found = entry;
    } else {
        if (entry.size() < 7 || strncasecmp(entry.c_str(), "file://", 7) != 0)
            return false;
        size_t slash = entry.find('/', 7);
        if (slash == std::string::npos || !isLocalHost(entry.substr(7, slash - 7)))
            return false;
        found = percentDecoded(entry.substr(slash));
    }
    // Checked after decoding, to catch "%00" too.
    if (found.find('\0') != std::string::npos)
        return false;
    *path = found;
    return true;
}

} // namespace

UriListStart firstLocalPath(const std::string& start, bool whole, std::string* path)
{
    size_t begin = 0;
    for (;;) {
        if (begin >= start.size())
            return whole ? UriListStart::Refused : UriListStart::Pending;
        size_t end = start.find('\n', begin);
        if (end == std::string::npos) {
            if (!whole)
                return UriListStart::Pending;
            end = start.size();
        }
        std::string line = start.substr(begin, end - begin);
        // After an unterminated last line this is size + 1, which the test at the loop's top still
        // ends.
        begin = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        return localPathOf(line, path) ? UriListStart::Local : UriListStart::Refused;
    }
}

} // namespace host

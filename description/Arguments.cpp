/*
 * Replaces ${NAME} references in one text with values kept in a map. Substitute moves left to
 * right, appending the plain text between references and then each value to result, while it goes
 * on searching the original text. The same two character tests decide what a name is for IsName
 * and for that search.
 */
#include "description/Arguments.h"

namespace {

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

} // namespace

bool Arguments::IsName(const char* word)
{
    if (!isNameStart(word[0]))
        return false;
    for (const char* c = word + 1; *c != '\0'; c++)
        if (!isNameChar(*c))
            return false;
    return true;
}

void Arguments::Set(const std::string& name, const std::string& value)
{
    fValues[name] = value;
}

bool Arguments::Substitute(
    const std::string& text, std::string& result, std::string& undefined, size_t& at) const
{
    result.clear();
    if (fValues.empty()) {
        result = text;
        return true;
    }
    size_t i = 0;
    while (i < text.size()) {
        size_t dollar = text.find("${", i);
        if (dollar == std::string::npos)
            break;
        size_t end = dollar + 2;
        while (end < text.size() && isNameChar(text[end]))
            end++;
        // Only ${ then a name then } is a reference; anything else is text.
        if (end == dollar + 2 || !isNameStart(text[dollar + 2]) || end == text.size()
            || text[end] != '}') {
            // Only the text up to and including this "$" is copied, so the search resumes right
            // after it. In "${a${b}" the first name stops at the second "$", and ${b} is still
            // found and replaced.
            result.append(text, i, dollar + 1 - i);
            i = dollar + 1;
            continue;
        }
        std::string name = text.substr(dollar + 2, end - dollar - 2);
        auto value = fValues.find(name);
        if (value == fValues.end()) {
            // result then holds only the part built before this reference, so it is no use to the
            // caller after false.
            undefined = name;
            at = dollar;
            return false;
        }
        result.append(text, i, dollar - i);
        result += value->second;
        i = end + 1;
    }
    result.append(text, i, std::string::npos);
    return true;
}

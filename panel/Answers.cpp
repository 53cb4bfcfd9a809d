#include "panel/Answers.h"

#include "description/Element.h"
#include "description/PanelElem.h"
#include "host/support/OneLine.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::atomic<AnswerFormat> gFormat{AnswerFormat::Lines};

bool isShellName(const std::string& word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_'))
            return false;
    return true;
}

const char* formatWord(AnswerFormat format)
{
    return format == AnswerFormat::Json ? "json" : "shell";
}

// The key a control answers under: its name, else (JSON only) its label.
std::string keyOf(const Element* e, AnswerFormat format)
{
    if (e->name != nullptr)
        return e->name;
    if (format == AnswerFormat::Json && e->label != nullptr)
        return e->label;
    return std::string();
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
size_t sequenceLength(const std::string& text, size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length;
    unsigned int min;
    if (c < 0x80)
        return 1;
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
        min = 0x80;
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        min = 0x800;
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    unsigned int code = c & (0x7f >> length);
    for (size_t k = 1; k < length; k++) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// A JSON string: quotes, backslashes and control characters escaped, and
// a byte that is not part of well-formed UTF-8 (a value passed with --arg
// may hold one) written as U+FFFD, so that every JSON reader takes it.
void appendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            i++;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            i++;
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            snprintf(escape, sizeof(escape), "\\u%04x", c);
            out += escape;
            i++;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    out += '"';
}

// A value in single quotes, each ' in it written '\'', which every POSIX
// shell's eval gives back byte for byte.
void appendShellWord(std::string& out, const std::string& text)
{
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
}

std::string lineOf(const Answer& a)
{
    switch (a.type) {
        case Answer::Text:
            return host::oneLine(a.text.data(), a.text.size());
        case Answer::Flag:
            return a.on ? host::oneLine(a.text.data(), a.text.size()) : std::string();
        case Answer::Number:
            return std::to_string(a.number);
    }
    return std::string();
}

// The value as the keyed formats give it: a text as it is, a flag as true
// or false, a number in decimal.
std::string valueOf(const Answer& a)
{
    switch (a.type) {
        case Answer::Text:
            return a.text;
        case Answer::Flag:
            return a.on ? "true" : "false";
        case Answer::Number:
            return std::to_string(a.number);
    }
    return std::string();
}

} // namespace

void setAnswerFormat(AnswerFormat format)
{
    gFormat = format;
}

AnswerFormat answerFormat()
{
    return gFormat;
}

bool checkAnswerKeys(const PanelElem* panel, AnswerFormat format)
{
    if (format == AnswerFormat::Lines)
        return true;
    std::map<std::string, int> seen;
    int number = 0;
    for (int32 i = 0; panel->children.ItemAt(i) != nullptr; i++) {
        const Element* e = static_cast<const Element*>(panel->children.ItemAt(i));
        if (e->type == ELEM_LABEL)
            continue;
        number++;
        std::string key = keyOf(e, format);
        if (format == AnswerFormat::Shell && !isShellName(key)) {
            // Never a label in its place: a label a value was put into could
            // set any of the script's variables.
            if (e->name == nullptr)
                fprintf(stderr, "knobwork: --format shell: control %d has no name\n", number);
            else
                fprintf(stderr,
                    "knobwork: --format shell: control %d's name %s does not begin with a"
                    " letter or _\n",
                    number, key.c_str());
            return false;
        }
        auto earlier = seen.emplace(key, number);
        if (!earlier.second) {
            fprintf(stderr, "knobwork: --format %s: controls %d and %d both answer as \"%s\"\n",
                formatWord(format), earlier.first->second, number, key.c_str());
            return false;
        }
    }
    return true;
}

std::string formatAnswers(const std::vector<Answer>& answers, AnswerFormat format)
{
    std::string out;
    switch (format) {
        case AnswerFormat::Lines:
            for (const Answer& a : answers)
                out += lineOf(a) + '\n';
            break;
        case AnswerFormat::Json: {
            out += '{';
            for (const Answer& a : answers) {
                if (out.size() > 1)
                    out += ',';
                appendJsonString(out, keyOf(a.element, format));
                out += ':';
                if (a.type == Answer::Text)
                    appendJsonString(out, a.text);
                else
                    out += valueOf(a);
            }
            out += "}\n";
            break;
        }
        case AnswerFormat::Shell:
            for (const Answer& a : answers) {
                out += keyOf(a.element, format) + '=';
                appendShellWord(out, valueOf(a));
                out += '\n';
            }
            break;
    }
    return out;
}

// The values a script passes with --arg NAME VALUE, and their place in the
// directive: after the YAML is read, every ${NAME} in a scalar's text
// (a key, a value or a list item) is replaced by its VALUE, byte for byte,
// in one pass, so a value can never change the directive's shape and is
// never itself searched for names. With no value given nothing is
// replaced at all; once one is given, a ${NAME} that none gives is an
// error. A "$" that does not open a ${NAME} stays as it is.
#pragma once

#include <map>
#include <string>

class Arguments {
public:
    // A letter or "_", then letters, digits and "_" (ASCII).
    static bool IsName(const char* word);

    // A later value for the same name replaces the earlier one.
    void Set(const std::string& name, const std::string& value);
    bool Empty() const { return fValues.empty(); }

    // The text with every ${NAME} replaced. False when a ${NAME} has no
    // value (only when some value was given): undefined is then its name,
    // and at its byte offset in the text.
    bool Substitute(
        const std::string& text, std::string& result, std::string& undefined, size_t& at) const;

private:
    std::map<std::string, std::string> fValues;
};

// The usage text knobwork prints for -h, --help and a run without a
// directive, written out here once for every test that compares against
// it, independently of the program's own copy: `program` is the name it
// was started under (its argv[0]).
#pragma once

#include <string>

namespace testsupport {

inline std::string usageText(const std::string& program)
{
    const std::string& p = program;
    return "Usage:\n   " + p + "  {directive string}\nor\n   " + p + " -f filename ...\nor\n   " + p
        + " -h | --help\n"
          "Display a GUI Panel with specified controls\n\n"
          "Options:\n   -h, --help\t\tdisplay this help and exit\n"
          "   -f file\t\tread YAML from file (may be repeated)\n"
          "   --terminal\t\tdraw the panel in the terminal, even with a display\n"
          "   --arg NAME VALUE, --strict, --format F, --version\tvalues, warnings as errors,"
          " answers by name\n";
}

} // namespace testsupport

// Prints the reader's keyword table, one keyword a line, so that the
// documentation checks follow the table instead of a copy of it.
#include "description/Keys.h"

#include <cstdio>

int main()
{
    for (int code = 0; Keys[code] != nullptr; code++)
        std::printf("%s\n", Keys[code]);
    return 0;
}

// The scan of knobwork's command line into the directive text: plain words
// (each followed by one blank) and the bytes of -f files (nothing added), in
// command-line order. Help is recognised only before the first plain word;
// after it every word but -f is part of the directive. The word --terminal,
// wherever it stands, asks for the panel in the terminal and is not part of
// the directive. A bad option, a file that cannot be opened or a directive
// that grows past its cap ends the scan at once.
#pragma once

#include "host/storage/File.h"
#include "host/support/String.h"

#include <cstddef>

// The most bytes a directive may hold: 256 MiB. A larger one is refused
// before more of it is read, so a file that never ends (/dev/zero) cannot
// fill the memory, and a plain file is refused by its size alone.
const size_t kMaxDirectiveSize = size_t(256) << 20;

// Scans argv[1] to argv[argc-1] (argv[argc] is null) into directive,
// reusing file for every -f, and sets terminal when --terminal is among the
// words. True when the directive is to be run; false when the scan has
// already printed the usage or an error on standard error and main is to
// end with status.
bool scanCommandLine(
    int argc, char** argv, BFile& file, BString& directive, int& status, bool& terminal);

// The scan of knobwork's command line into the directive text: plain words
// (each followed by one blank) and the bytes of -f files (nothing added), in
// command-line order. Help and --version are recognised only before the
// first plain word; after it every word but -f and the run's options is
// part of the directive. The run's options, wherever they stand, are no
// part of the directive: --terminal asks for the panel in the terminal,
// --arg NAME VALUE gives a value for ${NAME}, --strict makes the first
// warning an error, --format FORMAT chooses how the answers are written. A
// bad option, a file that cannot be opened or a directive that grows past
// its cap ends the scan at once.
#pragma once

#include "description/Arguments.h"
#include "host/storage/File.h"
#include "host/support/String.h"
#include "panel/AnswerFormat.h"

#include <cstddef>

// The most bytes a directive may hold: 256 MiB. A larger one is refused
// before more of it is read, so a file that never ends (/dev/zero) cannot
// fill the memory, and a plain file is refused by its size alone.
const size_t kMaxDirectiveSize = size_t(256) << 20;

// What the run's options asked for.
struct RunOptions {
    bool terminal = false;
    bool strict = false;
    AnswerFormat format = AnswerFormat::Lines;
    Arguments arguments;
};

// Scans argv[1] to argv[argc-1] (argv[argc] is null) into directive,
// reusing file for every -f, and the run's options into options. True when
// the directive is to be run; false when the scan has already printed the
// usage, the version or an error and main is to end with status.
bool scanCommandLine(
    int argc, char** argv, BFile& file, BString& directive, int& status, RunOptions& options);

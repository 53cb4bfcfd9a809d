// The scan of knobwork's command line into the directive text: plain words
// (each followed by one blank) and the bytes of -f files (nothing added), in
// command-line order. Help is recognised only before the first plain word;
// after it every word but -f is part of the directive. A bad option or a
// file that cannot be opened ends the scan at once.
#pragma once

#include "host/storage/File.h"
#include "host/support/String.h"

// Scans argv[1] to argv[argc-1] (argv[argc] is null) into directive,
// reusing file for every -f. True when the directive is to be run; false
// when the scan has already printed the usage or an error on standard
// error and main is to end with status.
bool scanCommandLine(int argc, char** argv, BFile& file, BString& directive, int& status);

// Standard output as a script reads it: line by line. What a process
// writes there must reach the reader as whole lines, also when the process
// is told to end meanwhile or the output stops taking bytes; and a write
// that fails must be known, so that lost output is never taken for output
// that arrived.
#pragma once

#include <cstddef>

// Writes the length bytes of text to standard output, with write(2) (not
// through the C library's buffer; what that buffer holds for standard
// output is flushed first). Returns 0 when every byte was written, or else
// the errno of the write that failed: EPIPE when the reader has gone away.
// After a failed write to a plain file (a full disk), the cut line that
// write left at the end of the file is taken off again.
//
// A termination signal (SIGTERM, SIGHUP, SIGINT) that arrives meanwhile
// takes its usual effect, the end of the process, only once the line being
// written is whole: writeLines then does not return. Should standard output
// take no byte more of that line for a second (a reader that has stopped
// reading), or a second signal come, the process ends at once all the same.
// A signal that is ignored stays ignored.
int writeLines(const char* text, size_t length);

// Opens /dev/null, for reading only, on each of the descriptors 0, 1 and 2
// that is closed, so that files and connections opened later never take
// their numbers: with standard output closed, the answers would otherwise
// go into whatever took descriptor 1. A write to such a descriptor fails
// as a write to a closed one does (EBADF). Call it first in main.
void reserveStandardDescriptors();

// Ends the process by the signal's own default action, as if the signal had
// never been caught or blocked, so that whoever started it sees the end it
// would have seen without them. Nothing buffered is flushed.
[[noreturn]] void endBySignal(int number);

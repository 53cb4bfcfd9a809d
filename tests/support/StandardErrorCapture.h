// What code in this test process writes to standard error, caught: the
// descriptor is pointed at a temporary file for the length of one call and
// put back afterwards. Not for several threads at once: the descriptor is
// the process's own.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// Everything written to standard error while call runs.
std::string captureStandardError(const std::function<void()>& call);

} // namespace testsupport

// The one way a test waits: it looks at a condition again every few
// milliseconds until it holds or a generous deadline passes. Nothing in the
// tests sleeps for a fixed time to let the program catch up.
#pragma once

#include <functional>

namespace testsupport {

// Polls condition until it holds (true) or `seconds` pass (false).
bool waitUntil(const std::function<bool()>& condition, double seconds = 15);

} // namespace testsupport

// Whether an accessibility bus runs for this session, as a toolkit of the
// desktop finds out before it joins one: the bus named for it in
// AT_SPI_BUS_ADDRESS, or a session bus on which the name org.a11y.Bus has an
// owner (the launcher of the accessibility bus). NO_AT_BRIDGE=1 keeps the
// process off the bus.
#pragma once

namespace host {

// Only the environment and the session bus's socket are looked at: cheap
// enough for any thread, and false without a session bus, which is then
// never started (no auto-launch).
bool accessibilityBusMayRun();

// Asks the session bus (over a connection of its own, closed again) whether
// the name has an owner; D-Bus's library is loaded for it. Call on a thread
// of its own: the answer takes a round trip to the bus.
bool accessibilityBusRuns();

} // namespace host

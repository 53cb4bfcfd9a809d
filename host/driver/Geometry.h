// Conversions from the kits' float coordinates to the whole pixels every
// driver is given: positions within a 16-bit signed range, sizes from 1 to
// 32767 (what X accepts, and more than any screen shows).
#pragma once

namespace host {

int nativeCoordinate(float value);
int nativeSize(float value);

} // namespace host

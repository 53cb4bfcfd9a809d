// Conversions from the kits' float coordinates to what X accepts: positions
// within a 16-bit signed range, sizes from 1 to 32767.
#pragma once

namespace host {

int nativeCoordinate(float value);
int nativeSize(float value);

} // namespace host

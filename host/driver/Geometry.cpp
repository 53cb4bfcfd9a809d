#include "host/driver/Geometry.h"

#include <cmath>

namespace host {

namespace {

int clampRound(float value, int low, int high, int otherwise)
{
    if (std::isnan(value))
        return otherwise;
    double rounded = std::floor(double(value) + 0.5);
    if (rounded < low)
        return low;
    if (rounded > high)
        return high;
    return int(rounded);
}

} // namespace

int nativeCoordinate(float value)
{
    return clampRound(value, -32768, 32767, 0);
}

int nativeSize(float value)
{
    // A view of width 0 still has a native widget: one pixel wide.
    return clampRound(value, 1, 32767, 1);
}

} // namespace host

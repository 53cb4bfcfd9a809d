// The slider's geometry, the same for the drawing of every driver and for
// BSlider::ThumbFrame.
#include "host/driver/ControlPeers.h"

#include <algorithm>
#include <cmath>

namespace host {

// Stacks label, upper hashes, thumb and lower hashes downwards, each placed from the one before,
// then sets the thumb along the bar by the value's share of the range.
SliderGeometry sliderGeometry(
    float width, float lineHeight, bool hasLabel, int32 value, int32 minValue, int32 maxValue)
{
    SliderGeometry g{};
    g.labelHeight = hasLabel ? std::ceil(lineHeight) + 2 : 0;
    g.hashTop = g.labelHeight + 1;
    g.hashBottom = g.hashTop + kSliderHashLength;
    g.thumbTop = g.hashBottom + 1;
    g.thumbBottom = g.thumbTop + kSliderThumbHeight;
    g.barLeft = 1;
    // A width too small for the thumb still gets a bar as long as the thumb, so travel below is
    // never negative.
    g.barRight = std::max(g.barLeft + kSliderThumbWidth, width - 1);
    g.barTop = g.thumbTop + 3;
    g.barBottom = g.thumbBottom - 3;
    g.hashBelowTop = g.thumbBottom + 1;
    g.hashBelowBottom = g.hashBelowTop + kSliderHashLength;
    double fraction = 0;
    // Equal limits leave the fraction at 0, which avoids a division by zero.
    if (maxValue > minValue) {
        fraction = (double(value) - double(minValue)) / (double(maxValue) - double(minValue));
        fraction = std::clamp(fraction, 0.0, 1.0);
    }
    float travel = g.barRight - g.barLeft - kSliderThumbWidth;
    g.thumbLeft = std::floor(g.barLeft + float(fraction) * travel + 0.5f);
    g.thumbRight = g.thumbLeft + kSliderThumbWidth;
    return g;
}

int64_t sliderPageStep(int32 minValue, int32 maxValue)
{
    int64_t range = int64_t(maxValue) - int64_t(minValue);
    // A tenth of the range, rounded, but at least 1: a range of 95 gives 10, one of 4 gives 1.
    return std::max<int64_t>(1, (range + 5) / 10);
}

} // namespace host

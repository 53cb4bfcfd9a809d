/*
 * Keeps a slider's limits, hash marks and snooze time, and passes them on to the native slider
 * peer. The value itself lives in BControl and is clamped on its way there by SetValue.
 * ThumbFrame, BarFrame and GetPreferredSize take their positions from host::sliderGeometry, fed
 * with a line height made from the font, so a change to how that height is computed must be made
 * in all three.
 */
#include "host/interface/Slider.h"

#include "host/app/Message.h"
#include "host/driver/ControlPeers.h"
#include "host/driver/Driver.h"

#include <algorithm>
#include <cmath>

namespace {

// The bar is never shorter than this, so that a drag has room to choose.
constexpr float kMinBarLength = 100;

} // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
    int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags, host::driver().MakeSliderPeer()),
      fMin(std::min(minValue, maxValue)),
      fMax(std::max(minValue, maxValue)),
      fStyle(thumbType),
      fHashMarks(B_HASH_MARKS_NONE),
      fHashMarkCount(0),
      fSnoozeAmount(20000),
      fModificationMessage(nullptr)
{
    // The peer learns the limits before the value. BControl starts the value at 0, which limits
    // such as 10 to 20 would exclude, so it is moved to the minimum.
    controlPeer<host::SliderPeer>()->SetLimits(fMin, fMax);
    controlPeer<host::SliderPeer>()->SetSnoozeAmount(fSnoozeAmount);
    BControl::SetValue(fMin);
}

BSlider::~BSlider()
{
    delete fModificationMessage;
}

void BSlider::SetValue(int32 value)
{
    // BControl stores any number, so the clamp comes first: with limits 0 to 100, 130 is stored
    // and shown as 100. std::clamp needs fMin <= fMax, which the constructor and SetLimits ensure
    // by sorting the two.
    BControl::SetValue(std::clamp(value, fMin, fMax));
}

void BSlider::SetLimits(int32 minValue, int32 maxValue)
{
    fMin = std::min(minValue, maxValue);
    fMax = std::max(minValue, maxValue);
    controlPeer<host::SliderPeer>()->SetLimits(fMin, fMax);
    // Only a value now out of range is set again. With value 70, SetLimits(50, 10) gives limits 10
    // to 50, and SetValue(70) stores 50. The call is virtual, so a subclass sees the correction.
    if (Value() < fMin || Value() > fMax)
        SetValue(Value());
}

void BSlider::GetLimits(int32* minValue, int32* maxValue) const
{
    if (minValue)
        *minValue = fMin;
    if (maxValue)
        *maxValue = fMax;
}

BRect BSlider::ThumbFrame() const
{
    font_height fh;
    GetFontHeight(&fh);
    // An empty label counts as no label, as in GetPreferredSize, so no line is reserved for it.
    host::SliderGeometry g = host::sliderGeometry(Bounds().Width(),
        std::ceil(fh.ascent + fh.descent + fh.leading), Label() && *Label(), Value(), fMin, fMax);
    return BRect(g.thumbLeft, g.thumbTop, g.thumbRight, g.thumbBottom);
}

BRect BSlider::BarFrame() const
{
    font_height fh;
    GetFontHeight(&fh);
    host::SliderGeometry g = host::sliderGeometry(Bounds().Width(),
        std::ceil(fh.ascent + fh.descent + fh.leading), Label() && *Label(), Value(), fMin, fMax);
    return BRect(g.barLeft, g.barTop, g.barRight, g.barBottom);
}

void BSlider::SetHashMarks(hash_mark_location where)
{
    fHashMarks = where;
    // The peer takes place and count together, so each of the two setters sends the other's stored
    // value along.
    controlPeer<host::SliderPeer>()->SetHashMarks(fHashMarks, fHashMarkCount);
}

hash_mark_location BSlider::HashMarks() const
{
    return fHashMarks;
}

void BSlider::SetHashMarkCount(int32 count)
{
    // A negative count becomes 0.
    fHashMarkCount = std::max(0, count);
    controlPeer<host::SliderPeer>()->SetHashMarks(fHashMarks, fHashMarkCount);
}

int32 BSlider::HashMarkCount() const
{
    return fHashMarkCount;
}

// Out-of-range times are clamped, not refused: -5 becomes 0 and 2000000 becomes 1000000.
void BSlider::SetSnoozeAmount(int32 microseconds)
{
    // Between no wait at all and a second, past which a drag looks stuck.
    fSnoozeAmount = std::clamp(microseconds, 0, 1000000);
    controlPeer<host::SliderPeer>()->SetSnoozeAmount(fSnoozeAmount);
}

int32 BSlider::SnoozeAmount() const
{
    return fSnoozeAmount;
}

// The slider takes ownership of the message and deletes the one it replaces; null leaves it with
// none. Passing the current message again does nothing, since deleting it would leave a dangling
// pointer.
void BSlider::SetModificationMessage(BMessage* message)
{
    if (message != fModificationMessage) {
        delete fModificationMessage;
        fModificationMessage = message;
    }
}

BMessage* BSlider::ModificationMessage() const
{
    return fModificationMessage;
}

thumb_style BSlider::Style() const
{
    return fStyle;
}

// Room for the label line (when there is a label), the hash marks above and
// below the bar and the thumb; the bar at least kMinBarLength long, and the
// label never clipped.
void BSlider::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    // Rounded up to whole pixels: metrics adding up to 14.1 give a line of 15.
    float line = std::ceil(fh.ascent + fh.descent + fh.leading);
    bool hasLabel = Label() && *Label();
    // Only vertical positions are read from this result, so width, value and limits are passed as
    // 0.
    host::SliderGeometry g = host::sliderGeometry(0, line, hasLabel, 0, 0, 0);
    float w = kMinBarLength + host::kSliderThumbWidth + 2;
    // A label measuring 300.2 asks for 301 + 2 = 303, and the wider of label and bar wins.
    if (hasLabel)
        w = std::max(w, std::ceil(StringWidth(Label())) + 2);
    float h = g.thumbBottom + 2;
    // B_HASH_MARKS_BOTH is 3 and so has this bit too. The marks' lower edge then replaces the
    // thumb's as the bottom of the slider.
    if (fHashMarks & B_HASH_MARKS_BOTTOM)
        h = g.hashBelowBottom + 1;
    if (width)
        *width = w;
    if (height)
        *height = h;
}

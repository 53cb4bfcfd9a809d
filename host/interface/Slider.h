// A horizontal slider between two limits. Every change the user makes goes
// through the virtual SetValue, in the window's thread; the value is kept
// within the limits (limits given in the wrong order are swapped).
#pragma once

#include "host/interface/Control.h"

class BSlider : public BControl {
public:
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
        int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    ~BSlider() override;

    void SetValue(int32 value) override;
    void SetLimits(int32 minValue, int32 maxValue);
    void GetLimits(int32* minValue, int32* maxValue) const;

    // The thumb's rectangle in the slider's coordinates.
    virtual BRect ThumbFrame() const;
    virtual BRect BarFrame() const;

    virtual void SetHashMarks(hash_mark_location where);
    hash_mark_location HashMarks() const;
    virtual void SetHashMarkCount(int32 count);
    int32 HashMarkCount() const;

    // How long, in microseconds, the slider waits between reports of a drag.
    virtual void SetSnoozeAmount(int32 microseconds);
    int32 SnoozeAmount() const;

    // Sent on every change while the user drags; the invocation message is
    // sent when the drag ends.
    virtual void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const;

    thumb_style Style() const;
    void GetPreferredSize(float* width, float* height) override;

private:
    int32 fMin;
    int32 fMax;
    thumb_style fStyle;
    hash_mark_location fHashMarks;
    int32 fHashMarkCount;
    int32 fSnoozeAmount;
    BMessage* fModificationMessage;
};

// The frame of a labelled slider. A click on its background goes to the
// view that holds the labelled slider, so that a click there acts as a click
// on that view's own background.
#pragma once

#include "host/interface/Box.h"

class _BgndBox : public BBox {
public:
    _BgndBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border);
    ~_BgndBox() override;

    // where stays in the box's coordinates. Without a view two levels up
    // the click is ignored.
    void MouseDown(BPoint where) override;
};

// The background of a layout window: it fills the window, follows its size,
// holds every view the window places, and activates the window on a click
// when the window was made to come to the front on a click.
#pragma once

#include "host/interface/View.h"

class VqBGView : public BView {
public:
    explicit VqBGView(BRect frame);
    ~VqBGView() override;

    // A click on the background itself, not on one of its views.
    void MouseDown(BPoint where) override;
};

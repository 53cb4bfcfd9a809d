// A frame around a group of views, with an optional label set into its top
// edge. A fancy border is an etched double line.
#pragma once

#include "host/interface/View.h"

#include <string>

class BBox : public BView {
public:
    BBox(BRect frame, const char* name = nullptr,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
        border_style border = B_FANCY_BORDER);
    ~BBox() override;

    void SetLabel(const char* label); // copies; null shows no label
    const char* Label() const;        // null when there is none
    void SetBorder(border_style border);
    border_style Border() const;

    void GetPreferredSize(float* width, float* height) override;

private:
    std::string fLabel;
    bool fHasLabel;
    border_style fBorder;
};

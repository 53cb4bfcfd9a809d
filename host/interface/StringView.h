// A line of static text, aligned left, right or centred in the view.
#pragma once

#include "host/interface/View.h"

#include <string>

class BStringView : public BView {
public:
    BStringView(BRect frame, const char* name, const char* text,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
    ~BStringView() override;

    void SetText(const char* text); // copies; null is no text
    const char* Text() const;       // null when there is none
    void SetAlignment(alignment flag);
    alignment Alignment() const;

    void GetPreferredSize(float* width, float* height) override;

private:
    std::string fText;
    bool fHasText;
    alignment fAlignment;
};

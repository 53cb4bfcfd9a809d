// The one UI font of the host layer, at a size. Measuring text needs the
// display: the driver opens it on first use.
#pragma once

#include "host/support/SupportDefs.h"

namespace host {

// The plain font's size in pixels, whichever driver draws: every control's
// height is made from it.
constexpr float kPlainFontSize = 12;

} // namespace host

struct font_height {
    float ascent;
    float descent;
    float leading;
};

class BFont {
public:
    BFont(); // the plain UI font
    BFont(const BFont& other) = default;
    BFont& operator=(const BFont& other) = default;

    void SetSize(float size);
    float Size() const { return fSize; }

    void GetHeight(font_height* height) const;
    float StringWidth(const char* text) const;
    float StringWidth(const char* text, int32 length) const;

    bool operator==(const BFont& other) const { return fSize == other.fSize; }
    bool operator!=(const BFont& other) const { return !(*this == other); }

private:
    float fSize;
};

extern const BFont* be_plain_font;

/*
 * Holds a text size and passes it to the driver with each request for metrics or widths.
 */
#include "host/interface/Font.h"

#include "host/driver/Driver.h"

#include <cstring>

BFont::BFont() : fSize(host::kPlainFontSize)
{
}

void BFont::SetSize(float size)
{
    // Zero, negative and NaN sizes fail this test and leave the old size in place.
    if (size > 0)
        fSize = size;
}

void BFont::GetHeight(font_height* height) const
{
    if (height)
        host::driver().FontMetrics(fSize, &height->ascent, &height->descent, &height->leading);
}

float BFont::StringWidth(const char* text) const
{
    return text ? StringWidth(text, int32(strlen(text))) : 0;
}

float BFont::StringWidth(const char* text, int32 length) const
{
    return host::driver().TextWidth(text, length, fSize);
}

static const BFont plainFont;
const BFont* be_plain_font = &plainFont;

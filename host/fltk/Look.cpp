#include "host/fltk/Look.h"

#include "host/driver/Loop.h"
#include "host/fltk/FltkDriver.h"
#include "host/fltk/TextLine.h"
#include "host/interface/Font.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>

namespace host {

void applyLook()
{
    Fl::scheme("gtk+");
    // A leading blank asks Xft for the regular face of the family.
    Fl::set_font(FL_HELVETICA, " DejaVu Sans");
    Fl::set_font(FL_HELVETICA_BOLD, "BDejaVu Sans");
    Fl::set_font(FL_HELVETICA_ITALIC, "IDejaVu Sans");
    Fl::set_font(FL_HELVETICA_BOLD_ITALIC, "PDejaVu Sans");
    // Every widget made from now on takes this size for its label and text.
    FL_NORMAL_SIZE = Fl_Fontsize(kPlainFontSize);
}

float uiFontSize()
{
    return kPlainFontSize;
}

int uiFont()
{
    return FL_HELVETICA;
}

int nativeFontSize(float size)
{
    if (std::isnan(size) || size < 1)
        return 1;
    if (size > 1000)
        return 1000;
    return int(std::floor(size + 0.5f));
}

float FltkDriver::TextWidth(const char* text, int32 length, float size)
{
    if (!text || length <= 0)
        return 0;
    openDisplay();
    NativeLock lock;
    fl_font(uiFont(), nativeFontSize(size));
    return float(lineWidth(text, size_t(length)));
}

void FltkDriver::FontMetrics(float size, float* ascent, float* descent, float* leading)
{
    openDisplay();
    NativeLock lock;
    fl_font(uiFont(), nativeFontSize(size));
    int below = fl_descent();
    *ascent = float(fl_height() - below);
    *descent = float(below);
    // Xft's height is ascent plus descent: the font asks for no extra
    // leading between lines.
    *leading = 0;
}

} // namespace host

/*
 * Draws a value between two limits as a text bar and turns keys and clicks into requests for a new
 * value. SetValue and SetLimits store what the bar shows; input leaves those fields alone and goes
 * through report, which clamps the value and sends it to the control. Draw, CaretCell and Click
 * each derive the bar's place from barStart, so a layout change has to be made in all three.
 */
#include "host/tty/SliderWidget.h"

#include "host/driver/ControlPeers.h"
#include "host/interface/Slider.h"
#include "host/tty/Canvas.h"
#include "host/tty/TextCells.h"

#include <algorithm>
#include <cmath>

namespace host::tty {

void SliderWidget::SetValue(int32 value)
{
    // Stored unclamped, so that value and limits can arrive in either order; thumbAt clamps when
    // the bar is drawn.
    fValue = value;
    Changed();
}

void SliderWidget::SetLimits(int32 minValue, int32 maxValue)
{
    fMin = minValue;
    fMax = maxValue;
    Changed();
}

int SliderWidget::barStart() const
{
    return fLabel.empty() ? 0 : textColumns(fLabel) + 1;
}

void SliderWidget::Draw(Canvas& canvas, const Cells& cells, bool focused)
{
    int row = cells.rows.first;
    int column = cells.columns.first;
    int start = std::min(barStart(), cells.columns.count);
    canvas.Text(row, column, start, fLabel, LabelLook());
    // A blank column after the bar keeps it apart from a read-out beside it.
    int width = cells.columns.count - start - 1;
    // Two brackets and a thumb need three columns; in less, the label stands alone.
    if (width < 3)
        return;
    column += start;
    int track = width - 2;
    int thumb = thumbAt(track);
    Look bar = Enabled() ? Look::Track : Look::Disabled;
    canvas.Text(row, column, 1, "[", bar);
    canvas.Fill(row, column + 1, thumb, L'=', Enabled() ? Look::TrackFilled : Look::Disabled);
    canvas.Text(row, column + 1 + thumb, 1, "O",
        !Enabled()    ? Look::Disabled
            : focused ? Look::ThumbFocus
                      : Look::Thumb);
    canvas.Fill(row, column + 2 + thumb, track - thumb - 1, L'-', bar);
    canvas.Text(row, column + width - 1, 1, "]", bar);
}

int SliderWidget::thumbAt(int track) const
{
    if (fMax <= fMin)
        return 0;
    double fraction = (double(fValue) - double(fMin)) / (double(fMax) - double(fMin));
    // Rounds to the nearest cell: 57 in 0 to 100 on a track of 11 gives floor(0.57 * 10 + 0.5) =
    // 6.
    return int(std::floor(std::clamp(fraction, 0.0, 1.0) * (track - 1) + 0.5));
}

bool SliderWidget::CaretCell(const Cells& cells, int* row, int* column) const
{
    // On the thumb, where the bar shows one.
    int start = std::min(barStart(), cells.columns.count);
    int width = cells.columns.count - start - 1;
    *row = cells.rows.first;
    *column = cells.columns.first + (width < 3 ? 0 : start + 1 + thumbAt(width - 2));
    return true;
}

bool SliderWidget::TakeKey(const Key& key)
{
    int64_t tenth = sliderPageStep(fMin, fMax);
    int64_t value = Latest(fValue);
    switch (key.kind) {
        case Key::Left:
            report(value - 1);
            return true;
        case Key::Right:
            report(value + 1);
            return true;
        case Key::PageUp:
            report(value + tenth);
            return true;
        case Key::PageDown:
            report(value - tenth);
            return true;
        case Key::Home:
            report(fMin);
            return true;
        case Key::End:
            report(fMax);
            return true;
        default:
            return false;
    }
}

void SliderWidget::Click(const Cells& cells, int, int column, float, float)
{
    int track = cells.columns.count - barStart() - 3;
    if (track < 1 || fMax <= fMin) {
        report(fMin);
        return;
    }
    // The column counts from the widget's own left edge. A click on the label or a bracket lands
    // on the nearest end of the track.
    double at = std::clamp(double(column - barStart() - 1), 0.0, double(track - 1));
    double fraction = track > 1 ? at / double(track - 1) : 0.0;
    report(int64_t(std::floor(double(fMin) + fraction * (double(fMax) - double(fMin)) + 0.5)));
}

void SliderWidget::report(int64_t value)
{
    // Clamped while still 64 bits wide, so a step beyond the int32 range stops at the limit
    // instead of wrapping.
    Send(int32(std::clamp<int64_t>(value, fMin, fMax)), [](BView* view, int32 clamped) {
        auto* slider = static_cast<BSlider*>(view);
        slider->SetValue(clamped);
        if (slider->ModificationMessage())
            slider->Invoke(slider->ModificationMessage());
        slider->Invoke();
    });
}

} // namespace host::tty

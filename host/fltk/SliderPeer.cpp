// The slider's peer: a widget of our own that draws the label, the hash
// marks, the bar and a round thumb where sliderGeometry puts them (at the
// display's scale), and turns presses, drags, arrow keys and the mouse wheel
// into values. It never moves its thumb on its own: each value goes to the
// BSlider's virtual SetValue in the window's thread, and the thumb follows
// what that makes of it. While the user drags, values are reported at most
// once per snooze amount; the last one always arrives, and the release
// invokes the slider.
#include "host/fltk/FltkDriver.h"

#include "host/app/Message.h"
#include "host/fltk/Density.h"
#include "host/fltk/Look.h"
#include "host/fltk/PeerSupport.h"
#include "host/interface/Slider.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

class SliderWidget : public Fl_Widget {
public:
    SliderWidget(ViewPeer* peer, WidgetPeer* placement)
        : Fl_Widget(0, 0, 1, 1),
          fPeer(peer),
          fPlacement(placement)
    {
        box(FL_FLAT_BOX);
        set_visible_focus();
    }

    ~SliderWidget() override { Fl::remove_timeout(flushPending, this); }

    int32 fValue = 0;
    int32 fMin = 0;
    int32 fMax = 0;
    int fHashLocation = 0;
    int32 fHashCount = 0;
    int32 fSnooze = 20000;
    RawLabel fLabel;

    // In the system's coordinates, as BSlider::ThumbFrame has it.
    SliderGeometry Geometry()
    {
        float ascent = 0, descent = 0, leading = 0;
        fontMetrics(fFontSize, &ascent, &descent, &leading);
        return sliderGeometry(float(fPlacement->PlacedWidth()),
            std::ceil(ascent + descent + leading), fLabel.Shows(), fValue, fMin, fMax);
    }

    float fFontSize = uiFontSize();

    // A value set from outside the widget (an assistive tool's), taken as
    // a key's step is: brought into the range and reported at once.
    void Take(double value)
    {
        double low = std::min(fMin, fMax), high = std::max(fMin, fMax);
        report(int32(std::clamp(std::round(value), double(low), double(high))), true);
    }

    int handle(int event) override
    {
        switch (event) {
            case FL_PUSH:
                if (visible_focus())
                    Fl::focus(this);
                fDragging = true;
                report(valueAt(Fl::event_x()), false);
                return 1;
            case FL_DRAG:
                report(valueAt(Fl::event_x()), false);
                return 1;
            case FL_RELEASE:
                fDragging = false;
                report(valueAt(Fl::event_x()), true);
                return 1;
            case FL_KEYBOARD:
                return key(Fl::event_key());
            case FL_MOUSEWHEEL:
                return wheel(Fl::event_dx(), Fl::event_dy());
            case FL_FOCUS:
            case FL_UNFOCUS:
                if (!visible_focus())
                    return 0;
                redraw();
                return 1;
            default:
                return Fl_Widget::handle(event);
        }
    }

protected:
    void draw() override
    {
        SliderGeometry g = Geometry();
        int X = x();
        int Y = y();
        fl_draw_box(FL_FLAT_BOX, X, Y, w(), h(), FL_BACKGROUND_COLOR);
        PartState state;
        state.enabled = active_r() != 0;
        state.focused = Fl::focus() == this && visible_focus();
        state.pressed = fDragging;
        if (fLabel.Shows()) {
            fl_font(labelfont(), labelsize());
            fl_color(textColour(state.enabled));
            drawRawText(fLabel.Text(), X + scaled(1), Y, w() - scaled(2), scaled(g.labelHeight),
                Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_CLIP));
        }

        if (fHashCount > 0) {
            float left = g.barLeft + kSliderThumbWidth / 2;
            float span = g.barRight - g.barLeft - kSliderThumbWidth;
            for (int32 i = 0; i < fHashCount; i++) {
                float at = fHashCount == 1 ? left + span / 2
                                           : left + span * float(i) / float(fHashCount - 1);
                int hx = X + scaled(std::floor(at));
                if (fHashLocation & 1)
                    drawHashMark(
                        hx, Y + scaled(g.hashTop), Y + scaled(g.hashBottom) - 1, state.enabled);
                if (fHashLocation & 2)
                    drawHashMark(hx, Y + scaled(g.hashBelowTop), Y + scaled(g.hashBelowBottom) - 1,
                        state.enabled);
            }
        }

        int barX = X + scaled(g.barLeft);
        int barY = Y + scaled(g.barTop);
        int barW = scaled(g.barRight) - scaled(g.barLeft);
        int barH = scaled(g.barBottom) - scaled(g.barTop);
        // The part of the bar left of the thumb's middle is filled, as a level.
        int filled = scaled(g.thumbLeft + kSliderThumbWidth / 2) - scaled(g.barLeft);
        drawSliderBar(barX, barY, barW, barH, filled, state);
        int thumbX = X + scaled(g.thumbLeft);
        int thumbY = Y + scaled(g.thumbTop);
        drawSliderThumb(thumbX, thumbY, scaled(g.thumbRight) - scaled(g.thumbLeft),
            scaled(g.thumbBottom) - scaled(g.thumbTop), state);
    }

private:
    int32 valueAt(int mouseX)
    {
        SliderGeometry g = Geometry();
        double travel = double(g.barRight - g.barLeft - kSliderThumbWidth);
        if (travel <= 0 || fMax <= fMin)
            return fMin;
        double along = double(mouseX - x()) / displayScale() - g.barLeft - kSliderThumbWidth / 2;
        double fraction = std::clamp(along / travel, 0.0, 1.0);
        double value = double(fMin) + std::floor(fraction * (double(fMax) - double(fMin)) + 0.5);
        return int32(std::clamp(value, double(fMin), double(fMax)));
    }

    int key(int code)
    {
        int64_t value = stepBase();
        switch (code) {
            case FL_Left:
            case FL_Down:
                value -= 1;
                break;
            case FL_Right:
            case FL_Up:
                value += 1;
                break;
            case FL_Page_Up:
                value += sliderPageStep(fMin, fMax);
                break;
            case FL_Page_Down:
                value -= sliderPageStep(fMin, fMax);
                break;
            case FL_Home:
                value = fMin;
                break;
            case FL_End:
                value = fMax;
                break;
            default:
                return 0;
        }
        report(int32(std::clamp<int64_t>(value, fMin, fMax)), true);
        return 1;
    }

    // Where a key's or a notch's step starts: the value last asked for while
    // the slider has not yet taken it, so that keys pressed in quick
    // succession each count.
    int32 stepBase() const { return fInFlight > 0 ? fAsked : fValue; }

    // One step per notch of the wheel under the pointer: up or to the right
    // raises the value.
    int wheel(int dx, int dy)
    {
        int steps = dy != 0 ? -dy : dx;
        if (steps == 0 || !active_r())
            return 0;
        int64_t value = int64_t(stepBase()) + (steps > 0 ? 1 : -1);
        report(int32(std::clamp<int64_t>(value, fMin, fMax)), true);
        return 1;
    }

    // Sends value to the slider, unless the snooze amount since the last
    // report has not passed: then it waits, and the newest value goes when
    // it has. A final report goes at once and invokes the slider.
    void report(int32 value, bool final)
    {
        auto now = Clock::now();
        auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - fLastReport);
        if (!final && fReported && since.count() < fSnooze) {
            fPending = value;
            if (!fHavePending) {
                fHavePending = true;
                Fl::add_timeout(double(fSnooze - since.count()) / 1e6, flushPending, this);
            }
            return;
        }
        Fl::remove_timeout(flushPending, this);
        fHavePending = false;
        fLastReport = now;
        fReported = true;
        BView* view = fPeer->View();
        fAsked = value;
        fInFlight++;
        // The widget lives as long as the view, which the work finds in its
        // window, or the work is dropped.
        runInView(view, [view, value, final, widget = this] {
            auto* slider = static_cast<BSlider*>(view);
            slider->SetValue(value);
            widget->fInFlight--;
            if (slider->ModificationMessage())
                slider->Invoke(slider->ModificationMessage());
            if (final)
                slider->Invoke();
        });
        if (final)
            fReported = false;
    }

    static void flushPending(void* data)
    {
        auto* widget = static_cast<SliderWidget*>(data);
        if (widget->fHavePending) {
            widget->fHavePending = false;
            widget->report(widget->fPending, !widget->fDragging);
        }
    }

    ViewPeer* fPeer;
    WidgetPeer* fPlacement; // where the view put the slider, in its pixels
    bool fDragging = false;
    bool fReported = false;
    bool fHavePending = false;
    int32 fPending = 0;
    // Values sent to the slider and not yet set there; guarded by the native
    // lock, which the window's thread holds while it sets them.
    int fInFlight = 0;
    int32 fAsked = 0;
    Clock::time_point fLastReport;
};

class SliderPeerImpl : public FltkControlPeer<SliderPeer> {
public:
    SliderPeerImpl() : fSlider(new SliderWidget(this, this))
    {
        Adopt(fSlider);
        applyFont(fSlider, uiFontSize());
    }

    Fl_Widget* Widget() const override { return fSlider; }

    void SetLabel(const char* label) override
    {
        NativeLock lock;
        fSlider->fLabel.Set(label);
        changed(this);
    }

    void SetValue(int32 value) override
    {
        NativeLock lock;
        fSlider->fValue = value;
        changed(this);
    }

    void SetLimits(int32 minValue, int32 maxValue) override
    {
        NativeLock lock;
        fSlider->fMin = minValue;
        fSlider->fMax = maxValue;
        changed(this);
    }

    void SetHashMarks(int location, int32 count) override
    {
        NativeLock lock;
        fSlider->fHashLocation = location;
        fSlider->fHashCount = count;
        changed(this);
    }

    void SetSnoozeAmount(int32 microseconds) override
    {
        NativeLock lock;
        fSlider->fSnooze = microseconds;
    }

    void Describe(AccessibleFacts* facts) const override
    {
        facts->role = AccessibleRole::Slider;
        facts->name = fSlider->fLabel.Text();
        facts->value = fSlider->fValue;
        facts->minimum = std::min(fSlider->fMin, fSlider->fMax);
        facts->maximum = std::max(fSlider->fMin, fSlider->fMax);
        facts->step = 1;
    }

    void Operate(const AccessibleRequest& request) override
    {
        if (request.kind == AccessibleRequest::SetValue && fSlider->active_r())
            fSlider->Take(request.value);
        else
            FltkControlPeer::Operate(request);
    }

    // The geometry measures the label's line by the size.
    void ApplyFont(float size) override
    {
        FltkControlPeer::ApplyFont(size);
        fSlider->fFontSize = size;
    }

private:
    SliderWidget* fSlider;
};

} // namespace

SliderPeer* FltkDriver::MakeSliderPeer()
{
    NativeLock lock;
    return new SliderPeerImpl;
}

} // namespace host

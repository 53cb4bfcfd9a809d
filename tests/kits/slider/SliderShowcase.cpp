// A window with the kits' sliders, for a look by eye: an integer slider with
// a label, one without, and a fractional one, placed by the layout window.
// Closing the window ends the program.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "kits/layout/VqPanel.h"
#include "kits/slider/VqSlider.h"

namespace {

constexpr uint32 kClosed = fourCC("clsd");

class ShowcasePanel : public VqPanel {
public:
    ShowcasePanel() : VqPanel(BPoint(40, 40), nullptr, "Sliders", true)
    {
        // The window only hides on a close request; the application ends
        // the run when it hears of it.
        fQuitMessage = new BMessage(kClosed);

        VqSlider* labelled = new VqSlider(NextBelowAtLeft(260, 10), -10, 100, &fLevel, "Level",
            nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP);
        AddChild(labelled);
        VqSlider* bare = new VqSlider(NextBelowAtLeft(260, 10), 0, 1000, nullptr, nullptr, nullptr,
            B_FOLLOW_LEFT | B_FOLLOW_TOP);
        AddChild(bare);
        bare->SetValue(250);
        VqSlider* fraction = new VqSlider(NextBelowAtLeft(260, 10), 0.0f, 1.0f, &fRatio, "Ratio",
            nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP);
        AddChild(fraction);
    }

private:
    int32 fLevel = 42;
    float fRatio = 0.33f;
};

class ShowcaseApp : public BApplication {
public:
    ShowcaseApp() : BApplication("application/x-vnd.vrk-knobwork-showcase") {}
    void ReadyToRun() override { (new ShowcasePanel())->Show(); }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kClosed)
            Quit();
        else
            BApplication::MessageReceived(message);
    }
};

} // namespace

int main()
{
    ShowcaseApp app;
    app.Run();
    return 0;
}

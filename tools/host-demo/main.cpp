// The host layer's demo: one window with one control of each kind, placed
// in a column at their preferred sizes, as a panel would place them. It
// prints the messages its controls send, and quits when the window closes.
#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/interface/Box.h"
#include "host/interface/Button.h"
#include "host/interface/CheckBox.h"
#include "host/interface/MenuBar.h"
#include "host/interface/MenuItem.h"
#include "host/interface/PopUpMenu.h"
#include "host/interface/Slider.h"
#include "host/interface/StringView.h"
#include "host/interface/TextControl.h"
#include "host/interface/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kMargin = 10;
constexpr float kGap = 6;
constexpr float kColumnWidth = 240;

// The constructor builds the column from top to bottom. next() reads fBottom and place() advances
// it, so each view must be placed before the next rectangle is taken, or the two would overlap.
// The fourCC codes given to the controls are the cases of MessageReceived.
class DemoWindow : public BWindow {
public:
    DemoWindow()
        : BWindow(BRect(100, 100, 100 + 2 * kMargin + kColumnWidth, 400), "knobwork host demo",
            B_TITLED_WINDOW, B_WILL_ACCEPT_FIRST_CLICK)
    {
        fField = new BTextControl(next(20), "name", "Name", "Zoë", new BMessage(fourCC("ctrl")));
        fField->SetDivider(60);
        place(fField);

        auto* bar = new BMenuBar(next(20), B_EMPTY_STRING, 0, B_ITEMS_IN_ROW, true);
        place(bar);
        auto* popup = new BPopUpMenu("");
        bar->AddItem(popup);
        const char* sizes[] = {"Small", "Medium", "Large", "Extra large"};
        // The items share one code, so the handler finds out which was chosen by asking the menu
        // for its marked item.
        for (const char* size : sizes)
            popup->AddItem(new BMenuItem(size, new BMessage(fourCC("menu"))));
        popup->ItemAt(1)->SetMarked(true);
        fPopup = popup;

        place(new BStringView(next(20), "label", "A label: naïve café, 10 €"));
        place(new BButton(next(20), "button", "Press me", new BMessage(fourCC("usbt"))));
        // The check box has no message of its own; its state is printed when the button is
        // pressed.
        fCheck = new BCheckBox(next(20), "checkbox", "Verbose", nullptr);
        fCheck->SetValue(B_CONTROL_ON);
        place(fCheck);

        fSlider = new BSlider(next(20), "slider", nullptr, new BMessage(fourCC("smup")), 0, 100);
        // These settings come before place(), so they are in force when the preferred size is
        // asked for.
        fSlider->SetHashMarks(B_HASH_MARKS_TOP);
        fSlider->SetHashMarkCount(3);
        fSlider->SetValue(42);
        place(fSlider);

        auto* box = new BBox(next(60), "box");
        box->SetLabel("Box with a label");
        place(box);
        // The rectangle is in the box's own coordinates. The label bypasses place(), so it does
        // not move fBottom.
        box->AddChild(
            new BStringView(BRect(10, 20, kColumnWidth - 10, 40), "inside", "Inside the box"));

        // The height given at construction was provisional; the real one is known only after the
        // last control.
        ResizeTo(2 * kMargin + kColumnWidth, fBottom + kMargin);
    }

    bool QuitRequested() override
    {
        // Returning true closes just this window; the posted message ends the application's loop,
        // so that Run() in main returns.
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }

    void MessageReceived(BMessage* message) override
    {
        switch (message->what) {
            case fourCC("ctrl"):
                std::printf("text: %s\n", fField->Text());
                break;
            case fourCC("menu"):
                std::printf(
                    "menu: %s\n", fPopup->FindMarked() ? fPopup->FindMarked()->Label() : "");
                break;
            case fourCC("usbt"):
                std::printf("button pressed; check box %d, slider %d\n", int(fCheck->Value()),
                    int(fSlider->Value()));
                break;
            case fourCC("smup"):
                std::printf("slider: %d\n", int(fSlider->Value()));
                break;
            default:
                // Other messages belong to the base class, which must still get them.
                BWindow::MessageReceived(message);
                return;
        }
        // Output to a pipe is buffered in blocks, so without this a reader would see the lines
        // late.
        std::fflush(stdout);
    }

private:
    BRect next(float height)
    {
        // The first view starts at the margin, later ones a gap below the last: a height of 20
        // gives 10 to 30, then 36 to 56 if the first view did not grow.
        return BRect(kMargin, fBottom + (fBottom > 0 ? kGap : kMargin), kMargin + kColumnWidth,
            fBottom + (fBottom > 0 ? kGap : kMargin) + height);
    }

    // Adds the view, grown to its preferred size as a panel grows it.
    void place(BView* view)
    {
        AddChild(view);
        float width = 0;
        float height = 0;
        view->GetPreferredSize(&width, &height);
        // The view can grow but not shrink, so each keeps at least the column width of 240.
        view->ResizeTo(
            std::max(width, view->Bounds().Width()), std::max(height, view->Bounds().Height()));
        fBottom = std::max(fBottom, view->Frame().bottom);
    }

    float fBottom = 0;
    BTextControl* fField = nullptr;
    BPopUpMenu* fPopup = nullptr;
    BCheckBox* fCheck = nullptr;
    BSlider* fSlider = nullptr;
};

class DemoApp : public BApplication {
public:
    DemoApp() : BApplication("application/x-vnd.vrk-knobwork-host-demo") {}

    // The window is created once the application is running, and it reaches the application
    // through be_app, so no pointer is kept.
    void ReadyToRun() override { (new DemoWindow)->Show(); }
};

} // namespace

int main()
{
    DemoApp app;
    app.Run();
    return 0;
}

// The panel window: one control per element of the description, laid out by
// the layout window, then a row with the Cancel and Done buttons. Done and
// the description's own buttons write one line per control to standard
// output; Cancel and the close box end the run without a word.
#pragma once

#include "kits/layout/VqPanel.h"

#include <memory>

class BStringView;
class Countdown;
class Element;
class MenuElem;
class PanelElem;

class Panel : public VqPanel {
public:
    // Builds the window, hidden, at where; the element tree must outlive it.
    Panel(BPoint where, PanelElem* panel);
    ~Panel() override;

    // Shows the window and, for a panel with a timeout, starts its count.
    void Show() override;
    void MessageReceived(BMessage* message) override;
    // Asks the application to quit and lets the window close.
    bool QuitRequested() override;

    // Writes the current value of every control, one line each, and flushes.
    // False when the lines could not be written (for another reason than a
    // reader that has gone away): one line on standard error says why, and
    // answersFailed() is true from then on.
    bool OutputData();

private:
    // The element's frame: placed after the previous one as its placement
    // says (or the previous frame again), then moved by its offsets.
    BRect nextFrame(const Element* element, BRect previous);
    // Makes the element's control, links it into the element and adds it;
    // a label gets its view but no link, other kinds nothing.
    void addControl(Element* element, BRect frame);
    void addMenu(MenuElem* element, BRect frame);
    // Cancel and Done below everything, from the left margin; a null label
    // leaves its button out.
    void addButtonRow(const char* cancelLabel, const char* doneLabel);
    // The seconds a timeout leaves, right of the buttons (or where they
    // would be), wide enough from the start for the largest count.
    void addTimeLeft(int32 seconds);
    void close();
    // True when every date field holds a date; else the first that does
    // not takes the focus, for the user to mend it.
    bool datesReady();

    // Set once the window has asked itself to close. Commands still queued
    // behind that request (the second click of a double click on Done) are
    // dropped, so a run never writes a second set of lines after its last.
    bool fClosing;
    BStringView* fTimeLeft;
    std::unique_ptr<Countdown> fCountdown;
};

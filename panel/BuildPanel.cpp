// The panel is made once per run, at the end of a good directive; from then
// on it lives on its own and ends the application when it closes.
#include "panel/BuildPanel.h"

#include "description/PanelElem.h"
#include "panel/Panel.h"

void buildPanel(PanelElem* panel)
{
    Panel* window = new Panel(BPoint(panel->windowX, panel->windowY), panel);
    window->Show();
}

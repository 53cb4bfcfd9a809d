// Until the panel window exists, a good directive ends the run at once:
// the application is asked to quit, and nothing is shown or printed.
#include "panel/BuildPanel.h"

#include "host/app/AppDefs.h"
#include "host/app/Application.h"

void buildPanel(PanelElem*)
{
    be_app->PostMessage(B_QUIT_REQUESTED);
}

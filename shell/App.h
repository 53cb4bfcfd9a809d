// The application object of knobwork. It carries the directive text that
// main builds from the command line and, when the message loop starts,
// hands it to the directive reader. It quits by itself only when the
// reader rejects the directive; otherwise the panel ends the run.
#pragma once

#include "host/app/Application.h"
#include "host/support/String.h"

class App : public BApplication {
public:
    App();                      // with the signature "application/x-vnd.vrk-knobwork"
    ~App() override;

    void ReadyToRun() override;

    BString directive;          // the whole directive text; starts empty
};

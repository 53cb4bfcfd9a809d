// The application object of knobwork. It carries the directive text that
// main builds from the command line and, when the message loop starts,
// hands it to the directive reader. It quits by itself only when the
// reader rejects the directive; otherwise the panel ends the run. Once the
// run is over it gives the status main ends with.
#pragma once

#include "host/app/Application.h"
#include "host/support/String.h"
#include "shell/CommandLine.h"

class App : public BApplication {
public:
    App(); // with the signature "application/x-vnd.vrk-knobwork"
    ~App() override;

    void ReadyToRun() override;

    // After Run: -1 (the shell sees 255) when the reader refused the
    // directive, as for a bad option; 1 when the panel could not write its
    // answers; otherwise what the panel asks for (5 after its timeout, a
    // button's own status), else 0.
    int ExitStatus() const;

    BString directive;  // the whole directive text; starts empty
    RunOptions options; // what the command line asked of the run

private:
    bool fRefused = false;
};

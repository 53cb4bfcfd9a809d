// knobwork's entry point: scans the command line into the directive that
// the application object carries, then runs the application, whose reader
// opens the panel. The application object exists during the whole scan,
// also when the scan only prints the usage or an error.
#include "host/storage/File.h"
#include "shell/App.h"
#include "shell/CommandLine.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A reader of the answers that has gone away must not end the run
    // before the window closes: a failed write is simply lost.
    signal(SIGPIPE, SIG_IGN);
    App app;
    BFile file;
    int status = 0;
    if (!scanCommandLine(argc, argv, file, app.directive, status))
        return status;
    app.Run();
    return app.ExitStatus();
}

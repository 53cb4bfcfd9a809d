// knobwork's entry point: scans the command line into the directive that
// the application object carries, chooses where the panel is drawn (X or
// the terminal), then runs the application, whose reader opens the panel.
// The application object exists during the whole scan, also when the scan
// only prints the usage or an error.
#include "host/DriverChoice.h"
#include "host/storage/File.h"
#include "host/storage/StandardOutput.h"
#include "shell/App.h"
#include "shell/CommandLine.h"

#include <csignal>

int main(int argc, char** argv)
{
    // Before anything is opened: nothing may take the number of a closed
    // standard output, or the answers would go there.
    reserveStandardDescriptors();
    host::prepareDrivers();
    // A reader of the answers that has gone away must not end the run
    // before the window closes: the write fails with EPIPE instead.
    signal(SIGPIPE, SIG_IGN);
    // Nor must a file-size limit (ulimit -f) end it without a word: the
    // write fails with EFBIG, and that is reported as any failed write.
    signal(SIGXFSZ, SIG_IGN);
    App app;
    BFile file;
    int status = 0;
    {
        host::SignalsDuringScan signals;
        if (!scanCommandLine(argc, argv, file, app.directive, status, app.options))
            return status;
    }
    host::chooseDriver(app.options.terminal);
    app.Run();
    return app.ExitStatus();
}

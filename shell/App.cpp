#include "shell/App.h"

#include "description/DirectiveReader.h"

App::App()
    :
    BApplication("application/x-vnd.vrk-knobwork")
{
}

App::~App()
{
}

void App::ReadyToRun()
{
    const unsigned char* text
        = reinterpret_cast<const unsigned char*>(directive.String());
    // The reader has printed its own message when it fails.
    if (!parseYAML(text, directive.Size())) {
        fRefused = true;
        Quit();
    }
}

int App::ExitStatus() const
{
    return fRefused ? -1 : 0;
}

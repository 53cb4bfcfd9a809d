#include "shell/App.h"

#include "description/DirectiveReader.h"
#include "panel/Answers.h"
#include "panel/BuildPanel.h"

App::App() : BApplication("application/x-vnd.vrk-knobwork")
{
}

App::~App()
{
}

void App::ReadyToRun()
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(directive.String());
    // The reader has printed its own message when it fails.
    setAnswerFormat(options.format);
    ReadOptions read;
    read.arguments = &options.arguments;
    read.warnings = true;
    read.strict = options.strict;
    // The keys the answers are written under are checked before the panel
    // opens.
    read.accept = [](PanelElem* panel) { return checkAnswerKeys(panel, answerFormat()); };
    if (!parseYAML(text, directive.Size(), read)) {
        fRefused = true;
        Quit();
    }
}

int App::ExitStatus() const
{
    if (fRefused)
        return -1;
    return answersFailed() ? 1 : panelExitStatus();
}

// Running a program as the tests see it from outside: started with no
// display and no terminal, standard input from /dev/null, both output
// streams captured, and stopped if it runs past a deadline. Safe to call
// from several threads. It needs no X: tests link knobwork_processrun.
#pragma once

#include <string>
#include <vector>

struct ProcessRun {
    std::string out;
    std::string err;
    int status = -1;      // the exit status; -1 when it did not exit
    int signal = 0;       // the signal that ended it, if one did
    bool stopped = false; // it ran past the deadline and was killed
    int startError = 0;   // the errno when no pipe or no process was had
};

// Runs the program at path with argv (argv[0] included) in dir, or in the
// current directory when dir is null, with DISPLAY removed from the
// environment and in a session of its own, without a controlling terminal;
// a run still going after timeoutSeconds is killed.
ProcessRun runWithoutDisplay(const char* path, const std::vector<std::string>& argv,
    const char* dir = nullptr, int timeoutSeconds = 60);

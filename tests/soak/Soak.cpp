// Many end-to-end runs in a row, each answered by a user: a text typed into
// the field (accented letters in every third run), the check box clicked in
// every other run, then Done. Counts runs that hang (no window, or no end
// after the answer) and runs whose standard output is not the expected
// lines, and prints one line for each such run and a closing count.
//
//   knobwork_soak [RUNS]        (DISPLAY names the X server; 77 without one)
#include "tests/reliability/PanelDriver.h"
#include "tests/support/Program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace reliability;

namespace {

using testsupport::Launch;
using testsupport::Outcome;
using testsupport::Program;

const char* const kDirective = "{title: Soak, textcontrol: Name, checkbox: {label: Verbose}}";

// The check box is the second row: below the field (2 + 20 + 2) and one
// box high.
const int kCheckBoxX = 10;
const int kCheckBoxY = 33;

struct Tally {
    int runs = 0;
    int hangs = 0;
    int wrong = 0;
};

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? atoi(argv[1]) : 200;
    const char* display = getenv("DISPLAY");
    if (runs <= 0) {
        fprintf(stderr, "usage: DISPLAY=:N %s [RUNS]\n", argv[0]);
        return 2;
    }
    if (display == nullptr || *display == '\0') {
        // The test runner's code for a skipped test.
        printf("soak: skipped, no X display\n");
        return 77;
    }
    testsupport::XDriver x;
    if (!x.IsOpen()) {
        fprintf(stderr, "cannot open the display %s\n", display);
        return 2;
    }
    PanelDriver user(x);
    Tally tally;
    auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= runs; n++) {
        std::string typed = "run " + std::to_string(n) + (n % 3 == 0 ? " gr\xc3\xbc\xc3\x9f" : "");
        bool check = n % 2 == 0;
        std::string expected = typed + "\n" + (check ? "Verbose\n" : "\n");

        Launch launch({kDirective});
        launch.display = display;
        Program run(launch);
        tally.runs++;
        unsigned long window = user.WaitForPanel("Soak", 30);
        bool answered = false;
        if (window != 0) {
            user.TypeIntoField(window, 75, typed);
            if (check)
                user.ClickIn(window, kCheckBoxX, kCheckBoxY);
            answered = user.ClickDone(window);
        }
        const Outcome& end = run.Wait(30);
        // The window must also be gone before the next run looks for its own.
        bool gone = window == 0 || x.WaitUntilGone(window, 30);
        if (window == 0 || end.hung || !gone) {
            tally.hangs++;
            printf("run %d: hang (%s)\n", n,
                window == 0    ? "no window"
                    : end.hung ? "no end after Done"
                               : "window stayed");
        } else if (!answered || end.out != expected || end.status != 0 || !end.err.empty()) {
            tally.wrong++;
            printf("run %d: wrong: status %d, stdout \"%s\", stderr \"%s\"\n", n, end.status,
                end.out.c_str(), end.err.c_str());
        }
        fflush(stdout);
    }
    double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("soak: %d runs in %.1f s, %d hangs, %d wrong outputs\n", tally.runs, seconds,
        tally.hangs, tally.wrong);
    return tally.hangs == 0 && tally.wrong == 0 ? 0 : 1;
}

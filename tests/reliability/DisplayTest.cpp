// A good directive with no display to show it on: one line that names the
// display (or says that none is set), status 1, nothing on standard output.
#include "tests/support/Program.h"

#include <gtest/gtest.h>

#include <string>

namespace reliability {
namespace {

using testsupport::Launch;
using testsupport::Outcome;
using testsupport::runToEnd;

const char* const kGood = "{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}";

TEST(DisplayTest, NoDisplaySet)
{
    Outcome run = runToEnd(Launch({kGood}));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "knobwork: cannot open the X display: DISPLAY is not set\n");
}

TEST(DisplayTest, DisplayThatIsNotThere)
{
    // No server listens on these numbers; no network is tried for them.
    for (const char* name : {":65000", ":65001.3"}) {
        Launch launch({kGood});
        launch.display = name;
        Outcome run = runToEnd(launch);
        EXPECT_FALSE(run.hung) << name;
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(run.err, std::string("knobwork: cannot open the X display \"") + name + "\"\n");
    }
}

} // namespace
} // namespace reliability

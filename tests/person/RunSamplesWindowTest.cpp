// The run-samples window as a person meets it: after the log-on Kestrawn offers the systems to connect
// (the run-samples window's start-up); a person who cancels reaches the main window all the same and
// ends the program from its File menu.
#include "PersonTest.h"

namespace person {

namespace {

class RunSamplesWindowTest : public PersonTest
{
};

TEST_F(RunSamplesWindowTest, TheStartUpOffersTheSystemsAndTheWindowOpensWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());

    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());

    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

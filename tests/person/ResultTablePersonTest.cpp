// The results of the demonstration project by mouse and keyboard: a click on the Results tab lists the
// processed set's results; Ctrl+double-click on one shows the result set it belongs to; Back on the tool
// bar returns to the results.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

// The first row of the project window's table, as the main window first shows it.
const QPoint kFirstResultRow(330, 162);

class ResultTablePersonTest : public PersonTest
{
};

TEST_F(ResultTablePersonTest, AResultCtrlDoubleClickedShowsItsResultSetAndBackReturns)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);

    // The project window comes up at log-on; Go > Browse Project keeps it in front.
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage setsTable = waitForSettled(table, QImage());

    desktop->click(origin + kResultsTab);
    const QImage results = waitForSettled(table, setsTable);
    screenshot(QStringLiteral("results"));
    ASSERT_NE(results, setsTable) << "a click on the Results tab lists the processed set's results";

    desktop->ctrlDoubleClick(origin + kFirstResultRow);
    const QImage resultSet = waitForSettled(table, results);
    screenshot(QStringLiteral("result-set"));
    EXPECT_NE(resultSet, results) << "Ctrl+double-click shows the result's result set";

    desktop->click(origin + kViewAsBackButton);
    const QImage back = waitForSettled(table, resultSet);
    screenshot(QStringLiteral("back"));
    EXPECT_NE(back, resultSet) << "Back returns to the results";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

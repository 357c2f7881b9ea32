// Reporting results by mouse and keyboard only: two results selected in the project window, Process >
// Report by its access keys, the report method taken in the method dialog with the arrow keys and
// Return; the report window then shows page 1 of the report.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

const QPoint kReportFirstResult(330, 162);

class ReportPersonTest : public PersonTest
{
};

TEST_F(ReportPersonTest, TwoResultsReportedFromTheProcessMenuShowPageOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect area = kReviewArea.translated(origin);

    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage sets = waitForSettled(area, QImage());
    desktop->click(origin + kResultsTab);
    const QImage results = waitForSettled(area, sets);
    ASSERT_NE(results, sets) << "the Results tab lists the demonstration results";
    desktop->click(origin + kReportFirstResult);
    desktop->shiftClick(origin + kReportFirstResult + QPoint(0, kRowStep));
    const QImage selected = waitForSettled(area, results);
    screenshot(QStringLiteral("two-results"));

    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("t"));
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Choose the Report Method")), 60s);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    screenshot(QStringLiteral("method-choice"));
    // The arrow keys move among the choices that can be taken and come back to the one built for the data.
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Choose the Report Method")), 60s));
    const QImage report = waitForSettled(area, selected);
    screenshot(QStringLiteral("page-1"));
    EXPECT_NE(report, selected) << "the report window shows the first page";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

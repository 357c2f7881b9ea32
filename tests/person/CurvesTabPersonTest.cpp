// The curves of the demonstration project by mouse and keyboard: a click on the Curves tab lists the
// calibration curves; Delete on one asks whether its whole calibration goes, and No leaves it there.
#include "LabRows.h"
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the Curves tab in the tab strip and
// the first row of the table.
const QPoint kCurvesTab(880, 122);
const QPoint kFirstCurveRow(330, 162);

class CurvesTabPersonTest : public PersonTest
{
};

TEST_F(CurvesTabPersonTest, TheCurvesTabListsTheCurvesAndNoToTheQuestionKeepsThem)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    // A calibration of one curve, as a calibration in review would have stored it.
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT INTO CALIB (ID, PROCMETH_ID, PROCMETH_NAME, CREATED) "
                             "VALUES (990001, 1, 'Assay', CURRENT_TIMESTAMP)",
                             QString(), false));
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT INTO CALCURVE (ID, CALIB_ID, NAME) VALUES (990002, 990001, 'Caffeine')",
                             QString(), false));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    std::optional<ShownWindow> main;
    QImage curves;
    ASSERT_NO_FATAL_FAILURE(curves = showTab(main, kProjectTable, kCurvesTab));
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);
    screenshot(QStringLiteral("curves"));

    desktop->click(origin + kFirstCurveRow);
    const QImage selected = waitForSettled(table, curves);
    desktop->press(QStringLiteral("Delete"));
    const auto question = desktop->waitFor(exactly(QStringLiteral("Delete Calibration Curves")), 30s);
    ASSERT_TRUE(question) << "Delete asks whether the whole calibration goes";
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    screenshot(QStringLiteral("question"));
    desktop->press(QStringLiteral("alt+n"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Delete Calibration Curves")), 30s));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM CALCURVE WHERE ID = 990002", QString()));
    EXPECT_EQ(waitForPicture(table, selected), selected) << "No leaves the table as it was";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

// Fractions as a person meets them: with a preparative system whose collector takes two time windows, a
// line of a method set that runs the collector typed into the sample table and the set run by the menus;
// once the injection is stored, Go > Browse Project and a click on the Fractions tab list its two tubes.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QThread>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>

namespace person {

namespace {

const QString kPrepSystem = QStringLiteral("Prep LC");
const QString kMethodSet = QStringLiteral("Collect");
constexpr int kUvDetector = 4, kFractionCollector = 37;
// Two windows within the line's minute of run: tubes A1 and A2.
const char* const kCollectorProgram = R"(<Collector mode="time" windows="0.1-0.3 0.5-0.7"/>)";
// The Fractions tab in the project window's tab strip, relative to the main window.
const QPoint kFractionsTab(803, 121);

class FractionTablePersonTest : public PersonTest
{
protected:
    // The method set "Collect" of the demonstration project, over an instrument method with the UV
    // detector and the collector's program.
    bool storeCollectMethods() const
    {
        return storeInDemoProject(session.labFolder(), [] {
            InstMeth instruments;
            instruments.SetName("Collect instruments");
            instruments.setups.push_back(InstSetup(kUvDetector));
            InstSetup collector(kFractionCollector);
            collector.parameters = CString(kCollectorProgram);
            instruments.setups.push_back(collector);
            MethSet set;
            set.SetName(CString(kMethodSet));
            set.instMethName = instruments.GetName();
            return instruments.Store("admin") == 0 && set.Store("admin") == 0;
        });
    }

    // The demonstration laboratory with "Prep LC" defined on this computer, and an acquisition server
    // that holds it on its bus with the collector.
    void startWithPrepSystem()
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_EQ(
            session.administer(kUser, kPassword, {QStringLiteral("add-system"), kPrepSystem}).toStdString(),
            "");
        ASSERT_TRUE(storeCollectMethods());
        ASSERT_EQ(session
                      .startTestAcquisitionServer(
                          {QStringLiteral("--demo-system"), kPrepSystem, QStringLiteral("--demo-collector")})
                      .toStdString(),
                  "");
        ASSERT_NO_FATAL_FAILURE(logOn());
    }

    // The run-samples window offers LC1, LC2 and Prep LC; the person takes the last with End.
    void connectThePrepSystem(std::optional<ShownWindow>& main)
    {
        const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
        ASSERT_TRUE(select) << programErrors();
        ASSERT_TRUE(desktop->waitForKeyboard(*select));
        desktop->press(QStringLiteral("End"));
        waitForSettled(select->rect, QImage());
        screenshot(QStringLiteral("select-prep-system"));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s)) << programErrors();
        main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        ASSERT_TRUE(main) << programErrors();
        ASSERT_TRUE(desktop->waitForKeyboard(*main));
    }

    // Vial 3, one injection, the method set typed, and past the injection volume a run time of a minute.
    void typeCollectLine(const ShownWindow& main)
    {
        // The table takes the keyboard a moment after the window shows.
        QThread::msleep(500);
        desktop->click(main.rect.topLeft() + kFirstVialCell.center());
        desktop->type(QStringLiteral("3"));
        desktop->press(QStringLiteral("Tab"));
        desktop->press(QStringLiteral("Tab"));
        desktop->type(kMethodSet);
        desktop->press(QStringLiteral("Tab"));
        desktop->press(QStringLiteral("Tab"));
        desktop->type(QStringLiteral("1"));
        desktop->press(QStringLiteral("Return"));
    }
};

TEST_F(FractionTablePersonTest, ASetRunThroughTheCollectorListsItsTubesInTheFractionsTab)
{
    ASSERT_NO_FATAL_FAILURE(startWithPrepSystem());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectThePrepSystem(main));
    typeCollectLine(*main);
    screenshot(QStringLiteral("line"));
    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Collected")));

    // The minute of run, then the injection's data and its fractions go into the project together.
    bool stored = false;
    for (int minute = 0; minute < 3 && !stored; ++minute)
        stored =
            waitForLabRow(session.labFolder(), "SELECT 1 FROM FRACTION WHERE NAME = ?", QStringLiteral("A2"));
    ASSERT_TRUE(stored) << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(
        session.labFolder(),
        "SELECT 1 FROM FRACTION WHERE NAME = ? AND TUBE = 1 AND START_TIME = 0.1 AND END_TIME = 0.3",
        QStringLiteral("A1")));

    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);
    const QImage sampleSets = waitForSettled(table, QImage());
    screenshot(QStringLiteral("project"));
    desktop->click(origin + kFractionsTab);
    const QImage fractions = waitForSettled(table, sampleSets);
    EXPECT_NE(fractions, sampleSets) << "a click on the tab lists the fractions";
    screenshot(QStringLiteral("fractions"));

    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
}

} // namespace

} // namespace person

// A sample-set method from the project window's methods, as a person reaches it: with LC1 connected, a line
// typed into run samples' sample table is saved as a method by name; after a new empty table, a double
// click on that method in the Methods tab asks where to open it, and No opens it in run samples, whose
// table shows the line again.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

const QString kSaveTitle = QStringLiteral("Save Sample Set Method");
const QString kMethodName = QStringLiteral("Person method");
// Places in the main window as it first shows the project window: the Methods tab in the tab strip and
// the row the saved sample-set method takes among the demonstration project's methods.
const QPoint kMethodsTab(513, 122);
const QPoint kSampleSetMethodRow(330, 262);

using SampleSetMethodPersonTest = PersonTest;

TEST_F(SampleSetMethodPersonTest, ADoubleClickedSampleSetMethodOpensInRunSamplesAfterNo)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    const QPoint origin = main->rect.topLeft();
    // The vial cell: the method-set cell, typed last, keeps the current cell's frame until the table is left.
    const QRect cell = kFirstVialCell.translated(origin);

    // Run samples: one line, saved under a name.
    const QImage empty = desktop->grab(cell);
    typeAssayLine(*main);
    const QImage typed = waitForSettled(cell, empty);
    ASSERT_NE(typed, empty) << "the line shows in the sample table";
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("s"));
    const auto save = desktop->waitFor(exactly(kSaveTitle), 30s);
    ASSERT_TRUE(save) << "File > Save asks the method's name: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    const QImage unnamed = desktop->grab(save->rect);
    desktop->type(kMethodName);
    waitForSettled(save->rect, unnamed);
    screenshot(QStringLiteral("save"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kSaveTitle), 30s));
    const QImage saved = waitForSettled(cell, QImage());
    ASSERT_TRUE(
        waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 5 AND NAME = ?", kMethodName))
        << session.errors(*kestrawn).toStdString();

    // File > New empties the table: what opens later shows.
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("n"));
    const QImage cleared = waitForSettled(cell, saved);
    screenshot(QStringLiteral("new"));
    ASSERT_NE(cleared, saved) << "a new sample-set method starts with an empty table";

    // The project window's methods.
    const QRect table = kProjectTable.translated(origin);
    QImage before = desktop->grab(table);
    desktop->click(origin + kProjectLinkPlace);
    before = waitForSettled(table, before);
    desktop->click(origin + kMethodsTab);
    const QImage methods = waitForSettled(table, before);
    ASSERT_NE(methods, before) << "a click on the tab lists the methods";
    screenshot(QStringLiteral("methods"));

    // Two clicks at one place in quick succession: a double click.
    desktop->click(origin + kSampleSetMethodRow);
    desktop->click(origin + kSampleSetMethodRow);
    const auto question = waitForMessageBox(main->rect);
    ASSERT_TRUE(question) << "the program asks where to open the method: "
                          << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    screenshot(QStringLiteral("where"));
    desktop->press(QStringLiteral("alt+n"));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    EXPECT_EQ(waitForPicture(cell, saved), saved) << "run samples shows the method's line";
    screenshot(QStringLiteral("opened"));

    EXPECT_EQ(exitDeclining(main->rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

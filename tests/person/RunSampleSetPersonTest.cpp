// Running a sample set as a person does: with system LC1 connected and a line typed into the sample table,
// Run Sample Set from the Run menu, a name typed, Tab, a comment typed and Return queue the set.
#include "LabRows.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

// The project asks for a comment with every run.
bool askForRunComments(const QString& lab)
{
    return labStatement(lab,
                        "INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) SELECT ID, 'RunComment', '1' "
                        "FROM PROJECTINFO WHERE NAME = 'DEMO'",
                        QString(), false);
}

using RunSampleSetPersonTest = PersonTest;

TEST_F(RunSampleSetPersonTest, ANameTabACommentAndReturnInTheRunDialogQueueTheSet)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(askForRunComments(session.labFolder()));

    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    // One line: method set "Assay", vial 3.
    typeAssayLine(*main);

    // Run waits for the system's first status, which the window reads every few seconds.
    QThread::sleep(5);
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("r"));
    const auto run = desktop->waitFor(exactly(QStringLiteral("Run Sample Set")), 60s);
    ASSERT_TRUE(run) << "the run dialog opens: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*run));
    screenshot(QStringLiteral("dialog"));
    desktop->type(QStringLiteral("Morning set"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("First run of the day"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Run Sample Set")), 60s)) << "OK queues the set";

    // The unnamed method went under the run's reserved name, and the system queued the set.
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE NAME = ?",
                              QStringLiteral("!Drummelin")));
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ? IN (TEXT1, TEXT2)",
                              QStringLiteral("Morning set")))
        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("queued"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

// The audit trail written out by a person: on the project window's audit-trail tab the person chooses
// Administer > Write Audit Trail, types a file name into the save dialog and presses Return; the listed
// records are in the file, which nobody can write to any more.
#include "PersonTest.h"

#include <QFile>

namespace person {

namespace {

// The audit-trail tab in the main window as it first shows the project window, and the rows below the
// headings.
const QPoint kAuditTrailTab(780, 121);
const QRect kAuditRows(160, 151, 640, 200);

class AuditTrailPersonTest : public PersonTest
{
};

TEST_F(AuditTrailPersonTest, TheListedRecordsAreWrittenToAReadOnlyFileNamedInTheSaveDialog)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect rows = kAuditRows.translated(origin);

    const QImage before = desktop->grab(rows);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("b"));
    const QImage sampleSets = waitForSettled(rows, before);
    ASSERT_NE(sampleSets, before) << "the project window lists the demonstration project's sample sets";
    screenshot(QStringLiteral("project-tabs"));
    desktop->click(origin + kAuditTrailTab);
    const QImage records = waitForSettled(rows, sampleSets);
    ASSERT_NE(records, sampleSets) << "the audit-trail tab lists the project's audit records";
    screenshot(QStringLiteral("audit-trail"));

    desktop->press(QStringLiteral("alt+a"));
    desktop->press(QStringLiteral("w"));
    const auto save = desktop->waitFor(exactly(QStringLiteral("Save Audit Trail")), 30s);
    ASSERT_TRUE(save) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    const QString path = session.home() + QStringLiteral("/trail.txt");
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(path);
    screenshot(QStringLiteral("audit-save"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Save Audit Trail"))));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the file is written";
    const QByteArray text = file.readAll();
    EXPECT_GT(text.count('\n'), 1) << "a heading and the listed records";
    EXPECT_EQ(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions())
        << "the file is read-only";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person

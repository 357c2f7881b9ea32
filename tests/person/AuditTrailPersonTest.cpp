// The audit trail written out by a person: on the project window's audit-trail tab the person chooses
// Configure > Write Audit Trail, signs, types a file name into the save dialog and presses Return; the
// listed records are in the file, which nobody can write to any more.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace person {

namespace {

// In the main window as it first shows the project window: the last tab the strip shows in part (view
// filters, scrolled into view by a click), the strip's button that scrolls it further, the audit-trail tab
// once the strip is at its end, and the rows below the headings.
const QPoint kRightmostTab(941, 121);
const QPoint kScrollTabsRight(985, 121);
const QPoint kAuditTrailTab(925, 121);
const QRect kAuditRows(160, 151, 640, 200);

class AuditTrailPersonTest : public PersonTest
{
};

TEST_F(AuditTrailPersonTest, TheListedRecordsGoToAReadOnlyFileNamedInTheSaveDialog)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kAuditRows);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    const QRect rows = kAuditRows.translated(origin);
    screenshot(QStringLiteral("project-tabs"));
    desktop->click(origin + kRightmostTab);
    const QImage viewFilters = waitForSettled(rows, sampleSets);
    for (int step = 0; step < 3; ++step)
        desktop->click(origin + kScrollTabsRight);
    screenshot(QStringLiteral("tabs-scrolled"));
    desktop->click(origin + kAuditTrailTab);
    const QImage records = waitForSettled(rows, viewFilters);
    ASSERT_NE(records, sampleSets) << "the audit-trail tab lists the project's audit records";
    screenshot(QStringLiteral("audit-trail"));

    // Administer reads Configure in this edition.
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("w"));
    // The records leave the program under the person's signature.
    const auto sign = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(sign) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sign));
    desktop->type(QStringLiteral("Archived"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    screenshot(QStringLiteral("audit-signature"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off"))));
    const auto save = desktop->waitFor(exactly(QStringLiteral("Save Audit Trail")), 30s);
    ASSERT_TRUE(save) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    const QString path = session.home() + QStringLiteral("/trail.txt");
    desktop->type(path);
    waitForSettled(save->rect, QImage());
    screenshot(QStringLiteral("audit-save"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Save Audit Trail"))));
    // The program writes the file once the dialog has gone; without a window manager the screen may still
    // show the dialog's picture until the main window draws again.
    const QDeadlineTimer deadline(30s);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(50);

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

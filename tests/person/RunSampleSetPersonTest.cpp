// Running a sample set as a person does: with system LC1 connected and a line typed into the sample table,
// Run Sample Set from the Run menu, a name typed, Tab, a comment typed and Return queue the set.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <sqlite3.h>

namespace person {

namespace {

const QRect kRunLineMethodSetCell(290, 119, 185, 17);

// Runs `sql` (with `value` bound, when given) on each database file of the laboratory; true when a
// statement gave a row, or, for a statement that gives none, when it ran.
bool labStatement(const QString& lab, const char* sql, const QString& value, bool wantRow)
{
    for (const QFileInfo& file : QDir(lab).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        bool done = false;
        if (sqlite3_open_v2(file.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
                const QByteArray text = value.toUtf8();
                if (!value.isNull())
                    sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                const int step = sqlite3_step(statement);
                done = wantRow ? step == SQLITE_ROW : step == SQLITE_DONE;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        if (done)
            return true;
    }
    return false;
}

bool labHasRow(const QString& lab, const char* sql, const QString& value)
{
    return labStatement(lab, sql, value, true);
}

// The project asks for a comment with every run.
bool askForRunComments(const QString& lab)
{
    return labStatement(lab,
                        "INSERT INTO PROJECTPOLICIES (PROJECT_ID, NAME, VALUE) SELECT ID, 'RunComment', '1' "
                        "FROM PROJECTINFO WHERE NAME = 'DEMO'",
                        QString(), false);
}

bool waitForLabRow(const QString& lab, const char* sql, const QString& value)
{
    const QDeadlineTimer deadline(60s);
    while (!labHasRow(lab, sql, value)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

using RunSampleSetPersonTest = PersonTest;

TEST_F(RunSampleSetPersonTest, ANameTabACommentAndReturnInTheRunDialogQueueTheSet)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(askForRunComments(session.labFolder()));

    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    // One line: method set "Assay", vial 3.
    QThread::msleep(500);
    desktop->click(main->rect.topLeft() + kRunLineMethodSetCell.center());
    desktop->type(QStringLiteral("Assay"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("Return"));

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

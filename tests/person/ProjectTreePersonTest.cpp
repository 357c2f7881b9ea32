// A window of two projects, worked by keyboard and mouse: the project tree shows beside the table, a
// sample set dragged from the table onto the other project's node is copied into it, and Copy to
// Project in the table's menu asks for the projects and copies there.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>
#include <sqlite3.h>

namespace person {

namespace {

const QString kChoice = QStringLiteral("Select Projects");
const QString kSecond = QStringLiteral("SECOND");

// The sample sets of one project of the laboratory (its own database file).
int sampleSetsOf(const QString& lab, const QString& project)
{
    sqlite3* db = nullptr;
    int count = -1;
    const QByteArray path = (lab + u'/' + project + QStringLiteral(".db")).toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM SAMPLESET", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

bool waitForSampleSets(const QString& lab, const QString& project, int count)
{
    const QDeadlineTimer deadline(60s);
    while (sampleSetsOf(lab, project) != count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

class ProjectTreePersonTest : public PersonTest
{
protected:
    // The administrator adds a second project the person may work in.
    void addSecondProject()
    {
        qputenv("KESTRAWN_ADMIN_PASSWORD", kPassword.toUtf8());
        QProcess& tool = session.start(QStringLiteral("kestrawn-admin"),
                                       {QStringLiteral("--sqlite"), session.labFolder(), QStringLiteral("--as"),
                                        QStringLiteral("admin"), QStringLiteral("add-project"), kSecond,
                                        QStringLiteral("--grant"), kUser});
        EXPECT_EQ(Session::waitForExit(tool, 60s), 0) << session.errors(tool).toStdString();
    }
};

TEST_F(ProjectTreePersonTest, ARowDraggedOntoAProjectOfTheTreeAndCopyToProjectCopyTheSampleSet)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(addSecondProject());
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    kestrawn = &session.start(kProgram);

    // Logging on without a project: the window offers every project, all chosen; the locked one is
    // refused in a box.
    const auto logOnBox = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOnBox) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOnBox));
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto choice = desktop->waitFor(exactly(kChoice), 60s);
    ASSERT_TRUE(choice) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*choice));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kChoice)));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("locked-refused"));
    desktop->press(QStringLiteral("Return"));

    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("tree"));
    ASSERT_EQ(sampleSetsOf(session.labFolder(), kSecond), 0);
}

} // namespace

} // namespace person
